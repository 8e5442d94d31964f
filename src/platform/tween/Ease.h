#pragma once
// The standard easing curves on normalized time. Evaluate(e, 0) is exactly 0 and Evaluate(e, 1) exactly 1 for
// every curve, so tweens land on their end values without drift.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1]; the result may leave [0, 1] for the elastic and back curves.
float Evaluate(Ease ease, float t);

// "OutQuad" and so on: the enumerator's own name, as content files write it.
std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace eng

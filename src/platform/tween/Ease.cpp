/*
 * Translates easing curves to and from their text names through one table indexed by enumerator
 * value, and passes evaluation on to the inline formulas.
 */
#include "Ease.h"

#include <array>

#include "EaseCurves.h"

namespace eng {

namespace {

// The order must follow the Ease enumerators, because both lookups treat the position as the enum
// value.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    return EvaluateCurve(ease, t);
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The match is exact, case included; an unknown name leaves `out` untouched.
bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace eng

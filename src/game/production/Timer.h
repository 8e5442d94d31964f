#pragma once
// The world-space countdown over the car register: a filling ring and the time left as minutes and seconds.
// It pops up when started and shrinks away when the time is up.
#include <string>

#include "common/BaseView.h"
#include "platform/tween/Tween.h"

namespace eng {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace eng

class Timer : public BaseView {
  public:
    Timer() = default;

    // Fills from 0 to 1 as the time runs out.
    eng::Image* filler = nullptr;
    eng::Text* timerText = nullptr;
    float _startTime = 0;

    static void Describe(eng::TypeBuilder<Timer>& b);

    void StartTimer(float seconds);
    // `seconds` left: above 0 the fill and the text follow, at 0 or below the timer goes away.
    void UpdateTime(float seconds);

    // The minutes and seconds components of a duration, "MM:SS" (hours are not shown).
    static std::string Format(float seconds);

    static constexpr float kPopTime = 0.3f;

  private:
    eng::Tween _scale;
    bool _hiding = false;
};

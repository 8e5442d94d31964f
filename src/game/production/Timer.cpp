/*
 * Drives the countdown's ring, text and pop animation. StartTimer sets the full duration that
 * UpdateTime measures the ring against, so it has to come first, and both share _scale so that one
 * scaling replaces the other.
 */
#include "production/Timer.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Timer::Describe(eng::TypeBuilder<Timer>& b) {
    b.Field("filler", &Timer::filler).Field("timerText", &Timer::timerText);
}

void Timer::StartTimer(float seconds) {
    _startTime = seconds;
    if (filler) filler->fillAmount = 0;
    // A shrink still under way would hide the timer just shown.
    _scale.Kill();
    _hiding = false;
    gameObject().SetActive(true);
    _scale = eng::tween::Scale(gameObject(), 1.0f, kPopTime).SetEase(eng::Ease::OutBack);
}

void Timer::UpdateTime(float seconds) {
    if (seconds > 0) {
        // With 60 seconds at the start and 15 left the fill is (60 - 15) / 60 = 0.75; a start of
        // zero would divide by zero.
        if (filler && _startTime > 0) filler->fillAmount = (_startTime - seconds) / _startTime;
        if (timerText) timerText->SetText(Format(seconds));
        return;
    }
    if (_hiding) return;
    // Keeps further calls at zero from restarting the shrink while it runs.
    _hiding = true;
    _scale.Kill();
    _scale = eng::tween::Scale(gameObject(), 0.0f, kPopTime).SetEase(eng::Ease::InBack).OnComplete([this] {
        _hiding = false;
        gameObject().SetActive(false);
    });
}

std::string Timer::Format(float seconds) {
    // Fractions are dropped: 125.9 gives "02:05", and 3600 wraps to "00:00".
    const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

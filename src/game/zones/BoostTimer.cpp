/*
 * Displays a boost's countdown by listening to the boost rather than keeping time itself. Open
 * takes the boost from the window arguments, connects to its update and end events and draws the
 * first value; the end event closes the window.
 */
#include "zones/BoostTimer.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "zones/Boost.h"

void BoostTimer::Describe(eng::TypeBuilder<BoostTimer>& b) {
    b.Inherit<BaseWindow>().Field("filler", &BoostTimer::filler).Field("timer", &BoostTimer::timer);
}

std::string BoostTimer::TimeFormatter(float seconds, bool forceHHMMSS) {
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(seconds > 0)) seconds = 0;
    const long whole = static_cast<long>(std::floor(seconds));
    // Minutes wrap at 60 because hours are split off: 3725 seconds gives 1 hour, 2 minutes, 5
    // seconds, shown as "1:02:05".
    const long minutes = (whole / 60) % 60;
    const long secs = whole % 60;
    const long hours = whole / 3600;
    char text[32];
    if (forceHHMMSS || hours > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, secs);
    return text;
}

void BoostTimer::Open(const WindowArgs& list) {
    BaseWindow::Open(list);
    _listening.clear();
    _boost = nullptr;
    // The pointer form of any_cast yields null for another type instead of throwing, so a wrong
    // argument leaves the timer without a boost.
    if (!list.empty())
        if (Boost* const* boost = std::any_cast<Boost*>(&list.front())) _boost = *boost;
    if (!_boost) return;
    _listening.push_back(_boost->OnBoostEndTime.Add(this, &BoostTimer::CloseTimer));
    _listening.push_back(_boost->OnBoostUpdated.Add(this, &BoostTimer::UpdateTimer));
    // The fallback of 1 keeps UpdateTimer from dividing by zero. With a BoostTime of 30, 15
    // seconds left fills half.
    _startFill = _boost->BoostTime > 0 ? _boost->BoostTime : 1;
    // The boost counts its first second as it starts, before this window opens: show where it stands.
    UpdateTimer(_boost->Running() ? _boost->SecondsLeft() : _boost->BoostTime);
}

void BoostTimer::UpdateTimer(float seconds) {
    if (timer) timer->SetText(TimeFormatter(seconds, false));
    if (filler) filler->fillAmount = seconds / _startFill;
}

void BoostTimer::CloseTimer(Boost*) {
    _listening.clear();
    Close();
}

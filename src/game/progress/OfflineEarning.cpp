/*
 * Turns the time since a map's stamp into a capped reward and, at scene start, puts the reward
 * window and the tutorial in order. Initialize looks for a tutorial driver, then GetOfflineReward
 * computes the bonus and schedules at most one delayed call, for the window or for the tutorial.
 * The screen must have been handed over through ClaimScreenSpaceCanvas before the window's delay
 * ends, since OpenWindow gets the window from it.
 */
#include "progress/OfflineEarning.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/ITutorialDriver.h"
#include "economy/GameSave.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Clock.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "progress/OfflineRewardWindow.h"
#include "ui/ScreenSpace.h"

int OfflineEarning::CalculateBonus(const std::string& keyTime, const std::string& now) {
    const auto seconds = eng::SecondsBetween(keyTime, now);
    if (!seconds || *seconds <= 0) return 0;
    // Division drops the started minute, and the 64-bit product is clamped before it is narrowed
    // to int, so a very long absence cannot overflow. 125 seconds give 2 minutes and 20; 3000
    // seconds give 50 minutes, 500 before the cap and 400 after.
    const std::int64_t minutes = *seconds / 60;
    return static_cast<int>(std::clamp<std::int64_t>(minutes * kPerMinute, 0, kCap));
}

int OfflineEarning::CalculateBonus(eng::Engine& engine, const std::string& keyTime) {
    return CalculateBonus(keyTime, eng::Clock::Of(engine).NowText());
}

int OfflineEarning::BonusOfMap(eng::Engine& engine, int mapId) {
    return CalculateBonus(engine, GameSave::Of(engine).GetTime(mapId));
}

void OfflineEarning::ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) {
    _screenSpace = screenSpace;
}

void OfflineEarning::Initialize() {
    _tutorial = nullptr;
    if (eng::Scene* s = scene()) {
        std::vector<ITutorialDriver*> drivers = s->FindAll<ITutorialDriver>(true);
        // With several drivers in the scene, the first one found is used.
        if (!drivers.empty()) _tutorial = drivers.front();
    }
    GetOfflineReward();
}

void OfflineEarning::GetOfflineReward() {
    GameSave& save = GameSave::Of(*this);
    _offlineBonus = CalculateBonus(RunningEngine(), save.GetTime(save.GetMapId()));
    // Real time, so a slowed or paused game still shows the window; tied to this object's life.
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    eng::TweenEngine& tweens = eng::TweenEngine::Of(*this);
    if (_offlineBonus > 0) {
        // Cleared first, so a callback from an earlier run cannot fire in a scene without a
        // tutorial.
        _callback = nullptr;
        if (_tutorial) _callback = [this] { StartTutorial(); };
        eng::tween::DelayedCall(
            tweens, kWindowDelay,
            [this, alive] {
                if (!alive.expired()) OpenWindow();
            },
            true);
        return;
    }
    if (_tutorial) {
        eng::tween::DelayedCall(
            tweens, kTutorialDelay,
            [this, alive] {
                if (!alive.expired()) StartTutorial();
            },
            true);
    }
}

void OfflineEarning::OpenWindow() {
    OfflineRewardWindow* window = _screenSpace ? _screenSpace->GetWindow<OfflineRewardWindow>() : nullptr;
    if (!window) return;
    window->Open(WindowArgs{_offlineBonus});
    // The handler disconnects itself on the first close, so closing the same window later does not
    // start the tutorial again.
    _windowClosed = window->Closed.Add([this](BaseWindow*) {
        _windowClosed.Disconnect();
        if (_callback) _callback();
    });
}

void OfflineEarning::StartTutorial() {
    if (_tutorial) _tutorial->StartTutorial();
}

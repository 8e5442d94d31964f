#pragma once
// Pays the player for the time away from a map: 10 soft currency per whole minute since the map's last time
// stamp, up to 400. The reward is computed when the scene starts and its window opens a second later; the
// scene's tutorial starts once that window has closed, or shortly after the start when there is nothing to
// pay. The map screen shows every other map's waiting reward by the same rule.
#include <functional>
#include <string>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
}
class ITutorialDriver;
class OfflineRewardWindow;

class OfflineEarning : public eng::Component, public IComponentInitializer, public IScreenSpaceClaimer {
  public:
    static constexpr int kPerMinute = 10;
    static constexpr int kCap = 400;
    // Real seconds from the scene start to the reward window, and to the tutorial when nothing is paid.
    static constexpr float kWindowDelay = 1.0f;
    static constexpr float kTutorialDelay = 0.1f;

    static void Describe(eng::TypeBuilder<OfflineEarning>&) {}

    // The reward for the time from `keyTime` to `now` (both in the clock's text form): whole minutes count,
    // 0 for a stamp ahead of now or one that cannot be read.
    static int CalculateBonus(const std::string& keyTime, const std::string& now);
    // The reward for `keyTime` by the clock of `engine`.
    static int CalculateBonus(eng::Engine& engine, const std::string& keyTime);
    // The reward waiting on map `mapId` now, by the saved state and clock of `engine`.
    static int BonusOfMap(eng::Engine& engine, int mapId);

    // Scene start: finds the tutorial driver and schedules the window or the tutorial.
    void Initialize() override;
    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override;

    int OfflineBonus() const { return _offlineBonus; }

  private:
    void GetOfflineReward();
    void OpenWindow();
    void StartTutorial();

    std::function<void()> _callback;
    ITutorialDriver* _tutorial = nullptr;
    int _offlineBonus = 0;
    ScreenSpace* _screenSpace = nullptr;
    eng::Connection _windowClosed;
};

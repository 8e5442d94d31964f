#pragma once
// The game's single entry point to the ad network: starts it after consent, keeps one rewarded ad loaded
// (retrying failed loads with a growing delay), shows it for a named placement and runs the requester's
// callback when the reward is earned. Lives in the loading scene and survives every later scene load of its
// engine; game scenes reach it through Instance(engine).
#include <vector>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class AdNetwork;
class Engine;
}  // namespace eng

class AdsManager : public eng::Component {
  public:
    // Placements of the windows that offer rewarded videos.
    static constexpr const char* kLevelUpBuyAll = "level_up_window_buy_all";
    static constexpr const char* kOfflineDoubleReward = "offline_earnings_double_reward";
    static constexpr const char* kSpeedUp = "speed_up";
    static constexpr const char* kFreeMoney = "free_money";

    // Account values, set per build in the scene content (never in code): the rewarded ad unit and the key.
    std::string rewardUnit;
    std::string sdkKey;

    int retryAttempt = 0;
    // Completed start-up steps, read by the loading bar.
    int steps = 0;
    eng::Event<AdsManager> OnRewardReceived;

    static void Describe(eng::TypeBuilder<AdsManager>& b) {
        b.Field("rewardUnit", &AdsManager::rewardUnit).Field("sdkKey", &AdsManager::sdkKey);
    }
    AdsManager() = default;

    // Start-up steps the manager reports in all.
    static constexpr int kStartupSteps = 1;

    void Initialize();
    void ShowRewardAd(const std::string& placementName, std::function<void()> callback);
    bool IsRewardReady() const;
    void AddSoft();

    // The manager that started the ad network of `engine`, if any.
    static AdsManager* Instance(const eng::Engine& engine);

    // Seconds before the next load after `failures` consecutive failed loads.
    static float RetryDelay(int failures);
    const std::optional<std::string>& PlacementName() const { return _placementName; }

    void OnEngineDestroy() override;

  private:
    eng::AdNetwork& Ads() const;
    bool Connected() const;
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    eng::Routine RetryLoad(float delay);
    void OnLoaded(const std::string& unit);
    void OnLoadFailed(const std::string& unit, int error);
    void OnDisplayFailed(const std::string& unit, int error);
    void OnClicked(const std::string& unit);
    void OnHidden(const std::string& unit);
    void OnReward(const std::string& unit);

    std::function<void()> _callback;
    std::optional<std::string> _placementName;
    // The ad network's events, and the reward callback of the ad being shown.
    eng::Connection _sdkStarted, _rewardCallback;
    std::vector<eng::Connection> _adEvents;
};

#pragma once
// The stand-in ad network: starts after a delay, loads rewarded ads that sometimes find no fill, and shows
// a full-screen "video" on the interface layer: a countdown, after which the reward is granted, and a close
// button. Tapping the video counts as a click. Timers run on real time, as a network would.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Ads.h"

namespace eng {

class Engine;
class GameObject;
class Text;

struct SimulatedAdSettings {
    float startupSeconds = 1.0f;
    float loadSeconds = 0.5f;
    float failureRate = 0.1f;  // chance that a load finds no fill
    float videoSeconds = 5.0f;
    // Closes the video by itself once the reward is granted (headless runs: nobody presses close).
    bool autoClose = true;
    unsigned seed = 1;
};

class SimulatedAdNetwork : public AdNetwork {
  public:
    // Its timers run on the frame loop of `engine`, its video on that engine's persistent scene.
    explicit SimulatedAdNetwork(Engine& engine);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetIsAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    void SetSdkKey(const std::string& key) override { _key = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    // The share of the start-up delay gone by, short of 1 until the start-up is reported.
    float StartupProgress() const override;

    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;

    // Account values have a fixed form: the key 86 letters, digits or hyphens, a unit 16 lowercase hex
    // digits.
    static bool IsValidKey(const std::string& key);
    static bool IsValidUnit(const std::string& unit);

    // Applies to what starts after the change; Reset also forgets all state (tests, a new run).
    void Configure(const SimulatedAdSettings& settings);
    void Reset();
    const SimulatedAdSettings& Settings() const { return _settings; }
    bool IsShowing() const { return _showing; }
    // Pressing the overlay's close button, or tapping the video.
    void CloseVideo();
    void ClickVideo();

    // The video's countdown, once per frame.
    void CountDown(float realSeconds);

  private:
    void After(float seconds, std::function<void()> fn);
    void Advance(float realSeconds);
    void DropRunState();
    void LoadFinished(const std::string& unit);
    void RewardTime();
    void BuildOverlay();

    SimulatedAdSettings _settings;
    std::mt19937 _random{1};
    std::string _key, _readyUnit, _loadingUnit, _showingUnit;
    bool _ageRestricted = false, _consent = false, _initialized = false, _starting = false;
    bool _showing = false, _rewarded = false;
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    std::vector<Timer> _timers;
    double _now = 0;
    double _startedAt = 0;  // when the start-up began
    Engine& _engine;
    std::uint64_t _hook = 0;
    GameObject* _overlay = nullptr;
    std::weak_ptr<const void> _overlayLife;
    std::vector<Connection> _overlayClicks;
    Text* _countdown = nullptr;
    float _left = 0;
};

}  // namespace eng

#pragma once
// The rewarded-video ad network as the game sees it: consent flags, the account key, start-up, and one
// rewarded ad per unit that is loaded, shown and reported through events. Events are raised on the main
// thread, from the frame loop. The simulated network plays the part of a real one (start-up delay, loads
// that may fail, a full-screen video with a countdown and a close button); tests use the scripted double.
#include <string>

#include "platform/core/Event.h"

namespace eng {

class Engine;

class AdNetwork : public EventOwner<AdNetwork> {
  public:
    virtual ~AdNetwork() = default;

    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the network; onSdkInitialized follows (later, never inside this call).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    // How far the start-up has come, 0 to 1 (1 once initialised), for a loading bar; a network that cannot
    // tell reports 0 until it is up.
    virtual float StartupProgress() const { return IsInitialized() ? 1.0f : 0.0f; }

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    Event<AdNetwork> onSdkInitialized;
    // Every rewarded event names the ad unit.
    Event<AdNetwork, const std::string&> onRewardedAdLoaded;
    Event<AdNetwork, const std::string&, int> onRewardedAdLoadFailed;  // unit, error code
    Event<AdNetwork, const std::string&> onRewardedAdDisplayed;
    Event<AdNetwork, const std::string&, int> onRewardedAdDisplayFailed;
    Event<AdNetwork, const std::string&> onRewardedAdClicked;
    Event<AdNetwork, const std::string&> onRewardedAdHidden;
    Event<AdNetwork, const std::string&, double> onRewardedAdRevenuePaid;
    Event<AdNetwork, const std::string&> onRewardedAdReceivedReward;

    // The network of `engine`: the simulated one unless the app handed it a configured one or a test lent
    // it another (Engine::AddService / LendService<AdNetwork>).
    static AdNetwork& Of(Engine& engine);

    // Error codes of the events above.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -5601;
    static constexpr int kInvalidUnit = -5602;
    static constexpr int kNotReady = -5603;
    static constexpr int kNoNetwork = -1009;
};

// A double whose events the test raises: it records what the game asked for and answers nothing by itself.
class ScriptedAdNetwork : public AdNetwork {
  public:
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    void SetHasUserConsent(bool consent) override { hasConsent = consent; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
    float StartupProgress() const override { return initialized ? 1.0f : startupProgress; }
    void LoadRewardedAd(const std::string& unit) override {
        ++loadCalls;
        lastUnit = unit;
    }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string& unit) override {
        ++showCalls;
        lastUnit = unit;
        ready = false;
    }

    // Test side: answers as the network would.
    void FinishStartup() {
        initialized = true;
        Raise(onSdkInitialized);
    }
    void Loaded() {
        ready = true;
        Raise(onRewardedAdLoaded, lastUnit);
    }
    void LoadFailed() { Raise(onRewardedAdLoadFailed, lastUnit, kNoFill); }
    void Displayed(const std::string& unit) { Raise(onRewardedAdDisplayed, unit); }
    void DisplayFailed(const std::string& unit, int error) { Raise(onRewardedAdDisplayFailed, unit, error); }
    void Clicked(const std::string& unit) { Raise(onRewardedAdClicked, unit); }
    void Hidden(const std::string& unit) { Raise(onRewardedAdHidden, unit); }
    void Rewarded(const std::string& unit) { Raise(onRewardedAdReceivedReward, unit); }

    bool ageRestricted = true, hasConsent = false, initialized = false, ready = false;
    float startupProgress = 0;  // reported while not initialised
    std::string sdkKey, lastUnit;
    int initializeCalls = 0, loadCalls = 0, showCalls = 0;
};

}  // namespace eng

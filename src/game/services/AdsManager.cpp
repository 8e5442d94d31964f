/*
 * Runs rewarded video ads from the start of the SDK to the payout. Initialize makes the first
 * manager the engine's service and starts the SDK, whose completion event hooks up the ad events
 * and requests the first ad. Closing an ad, failing to display one and failing to load one each
 * lead to another load, the last after a growing delay. ShowRewardAd hangs the caller's callback
 * on OnRewardReceived; OnReward runs it and detaches it, while OnHidden drops one that is still
 * waiting.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencySystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/Network.h"
#include "services/AnalyticsEvents.h"

namespace {
constexpr int kSoftReward = 1000;
constexpr int kMaxBackoffExponent = 6;
}  // namespace

AdsManager* AdsManager::Instance(const eng::Engine& engine) {
    return engine.FindService<AdsManager>();
}

eng::AdNetwork& AdsManager::Ads() const {
    return eng::AdNetwork::Of(RunningEngine());
}

bool AdsManager::Connected() const {
    return eng::Network::Of(RunningEngine()).IsReachable();
}

// Two to the power of the failure count, in seconds, with the exponent capped at 6: one failure
// waits 2 s, three wait 8 s, and six or more wait 64 s.
float AdsManager::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(kMaxBackoffExponent, failures)));
}

void AdsManager::Initialize() {
    Ads().SetIsAgeRestrictedUser(false);
    Ads().SetHasUserConsent(true);
    eng::Engine& engine = RunningEngine();
    // A second manager removes its own object and returns before the SDK calls, so the SDK is
    // started and listened to by the registered one alone.
    if (Instance(engine)) {
        gameObject().Destroy();
        return;
    }
    engine.LendService<AdsManager>(*this);
    // Connected before InitializeSdk, so the signal is not missed even if the SDK reports back at
    // once.
    _sdkStarted = Ads().onSdkInitialized.Add(this, &AdsManager::OnSdkInitialized);
    Ads().SetSdkKey(sdkKey);
    Ads().InitializeSdk();
    engine.DontDestroyOnLoad(gameObject());
}

void AdsManager::OnSdkInitialized() {
    // Handled once: a repeated signal would hook up the ad events and request an ad all over
    // again.
    _sdkStarted.Disconnect();
    InitializeRewardedAds();
    steps += 1;
}

void AdsManager::InitializeRewardedAds() {
    eng::AdNetwork& ads = Ads();
    _adEvents.clear();
    _adEvents.push_back(ads.onRewardedAdLoaded.Add(this, &AdsManager::OnLoaded));
    _adEvents.push_back(ads.onRewardedAdLoadFailed.Add(this, &AdsManager::OnLoadFailed));
    _adEvents.push_back(ads.onRewardedAdDisplayFailed.Add(this, &AdsManager::OnDisplayFailed));
    _adEvents.push_back(ads.onRewardedAdClicked.Add(this, &AdsManager::OnClicked));
    _adEvents.push_back(ads.onRewardedAdHidden.Add(this, &AdsManager::OnHidden));
    _adEvents.push_back(ads.onRewardedAdReceivedReward.Add(this, &AdsManager::OnReward));
    // Displayed and revenue-paid carry nothing the game uses.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    Ads().LoadRewardedAd(rewardUnit);
}

eng::Routine AdsManager::RetryLoad(float delay) {
    // Suspends only this routine, so the game keeps running while the retry waits.
    co_await eng::Wait(delay);
    LoadRewardedAd();
}

void AdsManager::OnLoaded(const std::string&) {
    // A successful load ends the run of failures, so the next failure waits 2 s again.
    retryAttempt = 0;
}

void AdsManager::OnLoadFailed(const std::string&, int error) {
    // Counted before the delay is worked out, so the first failure uses exponent 1 and not 0.
    retryAttempt += 1;
    float delay = RetryDelay(retryAttempt);
    eng::Log::Info("rewarded ad failed to load (" + std::to_string(error) + "), retry in " +
                   std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(RetryLoad(delay));
}

void AdsManager::OnDisplayFailed(const std::string&, int) {
    LoadRewardedAd();
}

void AdsManager::OnClicked(const std::string&) {
    AnalyticsEvents::VideoAdWatched(RunningEngine(), true, _placementName.value_or(""),
                                    AnalyticsEvents::WatchType::clicked, Connected());
}

void AdsManager::OnHidden(const std::string&) {
    // An ad closed without its reward takes its callback with it, so that it cannot pay out at some later
    // reward for another window.
    _rewardCallback.Disconnect();
    _callback = nullptr;
    AnalyticsEvents::VideoAdWatched(RunningEngine(), true, _placementName.value_or(""),
                                    AnalyticsEvents::WatchType::canceled, Connected());
    LoadRewardedAd();
}

void AdsManager::OnReward(const std::string&) {
    // Raised before the disconnect, because the caller's callback is itself a handler of this
    // event and would otherwise not be paid.
    OnRewardReceived.Raise();
    _rewardCallback.Disconnect();
    _callback = nullptr;
    bool connection = Connected() && IsRewardReady();
    AnalyticsEvents::VideoAdWatched(RunningEngine(), true, _placementName.value_or(""),
                                    AnalyticsEvents::WatchType::watched, connection);
}

void AdsManager::ShowRewardAd(const std::string& placementName, std::function<void()> callback) {
    bool available = IsRewardReady();
    bool connection = Connected();
    // Availability is reported when the placement differs from the last one asked for, so repeated
    // tries at one placement send a single event. An optional without a value differs from any
    // name, even an empty one.
    if (_placementName != placementName) {
        _placementName = placementName;
        AnalyticsEvents::VideoAdAvailable(RunningEngine(), true, placementName, available, connection);
    }
    // With no ad ready the callback is neither kept nor run. The load requested here serves a
    // later try, and the caller has to ask again.
    if (!available) {
        LoadRewardedAd();
        return;
    }
    // Copied here first, because the next line moves the callback away.
    _callback = callback;
    // Attached before the ad is shown, so the handler is in place whenever the reward arrives.
    _rewardCallback = OnRewardReceived.Add(std::move(callback));
    Ads().ShowRewardedAd(rewardUnit);
    AnalyticsEvents::VideoAdStarted(RunningEngine(), true, placementName, true, connection);
}

bool AdsManager::IsRewardReady() const {
    return Ads().IsRewardedAdReady(rewardUnit);
}

// Pays the first CurrencySystem found in the active scene. Without a scene or a holder nothing is
// paid.
void AdsManager::AddSoft() {
    eng::Scene* scene = RunningEngine().ActiveScene();
    if (!scene) return;
    auto holders = scene->FindAll<CurrencySystem>();
    if (!holders.empty()) holders.front()->AddCurrency(CurrencyType::Soft, kSoftReward);
}

// A duplicate removed by Initialize is not the registered service, so the identity check keeps it
// from withdrawing the running manager.
void AdsManager::OnEngineDestroy() {
    // The running manager only goes with the whole run (it survives scene loads).
    if (eng::Engine* engine = this->engine())
        if (Instance(*engine) == this) engine->WithdrawService<AdsManager>(*this);
}

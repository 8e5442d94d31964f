/*
 * Plays a rewarded-ad network inside the engine, using timers in place of a real service. Start-up
 * and loading queue callbacks, and a phase hook advances the ad clock and runs those that are due.
 * Showing a loaded unit uses it up and builds an overlay whose component counts down to the reward
 * and whose buttons report a click or close the video. The order is key, start-up, load, show;
 * loading or showing too early raises a failure event.
 */
#include "SimulatedAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Network.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
// Anchors on opposite corners with no size delta make the rectangle fill its parent.
RectTransform* Stretch(GameObject& o) {
    auto* r = o.AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return r;
}
}  // namespace

AdNetwork& AdNetwork::Of(Engine& engine) {
    return engine.Service<AdNetwork, SimulatedAdNetwork>();
}

// Counts the video down in real time and grants the reward when it reaches zero.
class AdVideoOverlay : public Component {
  public:
    // Set by BuildOverlay just after the component is added, hence the null check in Update.
    SimulatedAdNetwork* network = nullptr;
    void Update(float) override {
        if (network) network->CountDown(RunningEngine().time().unscaledDeltaTime);
    }
};

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine) : _engine(engine) {
    _hook = engine.AddPhaseHook(Engine::Phase::Tweens,
                                [this](float) { Advance(_engine.time().unscaledDeltaTime); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The hook's callback captures this object, so it must not outlive it.
    _engine.RemovePhaseHook(_hook);
}

void SimulatedAdNetwork::CountDown(float realSeconds) {
    // Once the reward is granted the countdown stands still, even while the video stays open.
    if (!_showing || _rewarded) return;
    _left -= realSeconds;
    // Rounded up, so 4.2 seconds left shows 5 and the text shows 1 through the last second.
    if (_countdown) _countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(_left)));
    if (_left <= 0) RewardTime();
}

bool SimulatedAdNetwork::IsValidKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// Sixteen hex digits in lower case; an upper-case A to F is refused.
bool SimulatedAdNetwork::IsValidUnit(const std::string& unit) {
    if (unit.size() != 16) return false;
    for (char c : unit)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

void SimulatedAdNetwork::Configure(const SimulatedAdSettings& settings) {
    _settings = settings;
    // Seeding here makes the same settings repeat the same sequence of load outcomes.
    _random.seed(settings.seed);
}

// Ends pending timers and an open video without raising the hidden event. The key, the initialised
// state and a ready unit survive.
void SimulatedAdNetwork::DropRunState() {
    _timers.clear();
    // The life token is asked first because the raw pointer does not show whether the object still
    // exists.
    if (!_overlayLife.expired() && _overlay) _overlay->Destroy();
    _overlay = nullptr;
    _countdown = nullptr;
    _loadingUnit.clear();
    _showingUnit.clear();
    _starting = _showing = _rewarded = false;
    _left = 0;
}

void SimulatedAdNetwork::Reset() {
    DropRunState();
    _key.clear();
    _readyUnit.clear();
    _ageRestricted = _consent = _initialized = false;
    Clear(onSdkInitialized);
    Clear(onRewardedAdLoaded);
    Clear(onRewardedAdLoadFailed);
    Clear(onRewardedAdDisplayed);
    Clear(onRewardedAdDisplayFailed);
    Clear(onRewardedAdClicked);
    Clear(onRewardedAdHidden);
    Clear(onRewardedAdRevenuePaid);
    Clear(onRewardedAdReceivedReward);
    // Reseeds the random numbers, so a reset network repeats its outcomes from the start.
    Configure(_settings);
}

// The delay counts from the ad clock's current time. Even a delay of 0 waits for a later Advance,
// so the callback does not run inside the caller.
void SimulatedAdNetwork::After(float seconds, std::function<void()> fn) {
    _timers.push_back({_now + seconds, std::move(fn)});
}

void SimulatedAdNetwork::Advance(float realSeconds) {
    _now += realSeconds;
    // Due callbacks are taken out before they run, because one may call After and so change the
    // timer list during the walk. They run in the order they were queued, not by due time.
    std::vector<std::function<void()>> due;
    for (auto it = _timers.begin(); it != _timers.end();) {
        // The small tolerance absorbs rounding in the summed frame times.
        if (it->due <= _now + 1e-9) {
            due.push_back(std::move(it->fn));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due) fn();
}

void SimulatedAdNetwork::InitializeSdk() {
    // A repeated call during start-up is ignored, so it still ends in one event.
    if (_starting) return;
    if (_initialized) {
        // Asked again (a new manager in a later run): report the start-up again, as a network does.
        After(0, [this] { Raise(onSdkInitialized); });
        return;
    }
    if (!IsValidKey(_key)) {
        // A real network refuses to start with a malformed account key; say why instead of waiting silently.
        Log::Error("ads: the SDK key is not a valid account key; the ad network does not start");
        return;
    }
    _starting = true;
    _startedAt = _now;
    After(_settings.startupSeconds, [this] {
        _starting = false;
        // Set before the event, so a handler can load an ad at once.
        _initialized = true;
        Raise(onSdkInitialized);
    });
}

float SimulatedAdNetwork::StartupProgress() const {
    if (_initialized) return 1;
    if (!_starting) return 0;
    // Avoids dividing by zero when start-up has no delay.
    if (_settings.startupSeconds <= 0) return 0.99f;
    // Capped below 1, which is kept for the initialised state: 0.5 s into a 2 s start-up gives
    // 0.25.
    return std::clamp(static_cast<float>((_now - _startedAt) / _settings.startupSeconds), 0.0f, 0.99f);
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& unit) {
    // Refusals are raised before this call returns; an accepted load answers later through its
    // timer.
    if (!_initialized) {
        Raise(onRewardedAdLoadFailed, unit, kNotInitialized);
        return;
    }
    if (!IsValidUnit(unit)) {
        Raise(onRewardedAdLoadFailed, unit, kInvalidUnit);
        return;
    }
    // A unit that is ready or loading gets no second timer and no new event.
    if (_readyUnit == unit || _loadingUnit == unit) return;
    _loadingUnit = unit;
    After(_settings.loadSeconds, [this, unit] { LoadFinished(unit); });
}

void SimulatedAdNetwork::LoadFinished(const std::string& unit) {
    // Cleared before the events, so a failure handler can request the same unit again.
    _loadingUnit.clear();
    std::uniform_real_distribution<float> chance(0, 1);
    // Without a network nothing can be fetched. Start-up needs none, so an offline game still opens.
    bool noFill = chance(_random) < _settings.failureRate;
    // The random draw is already taken, so an offline load uses one up as well and later outcomes
    // for a seed do not shift.
    if (!Network::Of(_engine).IsReachable()) {
        Raise(onRewardedAdLoadFailed, unit, kNoNetwork);
        return;
    }
    if (noFill) {
        Raise(onRewardedAdLoadFailed, unit, kNoFill);
        return;
    }
    // One unit is kept ready at a time; a later load replaces it.
    _readyUnit = unit;
    Raise(onRewardedAdLoaded, unit);
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& unit) const {
    // A used or reset ready unit is empty, so without the empty test an empty name would count as
    // ready.
    return _initialized && !unit.empty() && _readyUnit == unit;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& unit) {
    if (_showing || !IsRewardedAdReady(unit)) {
        Raise(onRewardedAdDisplayFailed, unit, kNotReady);
        return;
    }
    // State and overlay are complete before the displayed event, so its handler may already close
    // the video.
    _readyUnit.clear();
    _showingUnit = unit;
    _showing = true;
    _rewarded = false;
    _left = _settings.videoSeconds;
    BuildOverlay();
    Raise(onRewardedAdDisplayed, unit);
    Raise(onRewardedAdRevenuePaid, unit, 0.01);
}

void SimulatedAdNetwork::RewardTime() {
    _rewarded = true;
    if (_countdown) _countdown->text = "Reward granted";
    // A copy, because a handler may close the video and clear the member while the event still
    // refers to its text.
    std::string unit = _showingUnit;
    Raise(onRewardedAdReceivedReward, unit);
    if (_settings.autoClose) CloseVideo();
}

void SimulatedAdNetwork::CloseVideo() {
    // Makes a second close do nothing. Closing before the countdown ends hides the video without a
    // reward.
    if (!_showing) return;
    _showing = false;
    if (!_overlayLife.expired() && _overlay) _overlay->Destroy();
    _overlay = nullptr;
    _countdown = nullptr;
    // The state is cleared before the hidden event, so its handler finds no video showing. A
    // moved-from string has unspecified contents, hence the explicit clear.
    std::string unit = std::move(_showingUnit);
    _showingUnit.clear();
    Raise(onRewardedAdHidden, unit);
}

void SimulatedAdNetwork::ClickVideo() {
    if (_showing) Raise(onRewardedAdClicked, _showingUnit);
}

void SimulatedAdNetwork::BuildOverlay() {
    Scene& scene = _engine.PersistentScene();
    GameObject* root = scene.CreateObject("Rewarded video");
    _overlay = root;
    _overlayLife = root->LifeToken();
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    Stretch(*root);
    root->AddComponent<AdVideoOverlay>()->network = this;

    GameObject* video = scene.CreateObject("Video", root);
    Stretch(*video);
    video->AddComponent<Image>()->color = {0.08f, 0.09f, 0.12f, 0.96f};
    // Holds what onClick.Add returned for the current overlay's two buttons; entries of an earlier
    // video are dropped first.
    _overlayClicks.clear();
    _overlayClicks.push_back(video->AddComponent<Button>()->onClick.Add([this] { ClickVideo(); }));

    GameObject* label = scene.CreateObject("Countdown", root);
    auto* rect = label->AddComponent<RectTransform>();
    rect->sizeDelta = {900, 200};
    _countdown = label->AddComponent<Text>();
    _countdown->fontSize = 72;
    _countdown->color = {1, 1, 1, 1};
    _countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(_left)));

    GameObject* close = scene.CreateObject("Close", root);
    auto* closeRect = close->AddComponent<RectTransform>();
    // Anchor and pivot share one corner, so the offset of -40 leaves a 40-unit margin to both
    // edges.
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeRect->pivot = {1, 1};
    closeRect->SetAnchoredPosition({-40, -40});
    closeRect->sizeDelta = {140, 140};
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = {0.9f, 0.9f, 0.9f, 1};
    // Half of the 140-unit side, which makes the button round.
    closeImage->cornerRadius = 70;
    _overlayClicks.push_back(close->AddComponent<Button>()->onClick.Add([this] { CloseVideo(); }));
    GameObject* x = scene.CreateObject("X", close);
    Stretch(*x);
    Text* xText = x->AddComponent<Text>();
    xText->text = "X";
    xText->fontSize = 64;
    xText->color = {0.1f, 0.1f, 0.1f, 1};
}

}  // namespace eng

/*
 * Turns each game moment into one named event with its parameters and passes it to the engine's
 * analytics service through Send. The reporters are static and take the engine, so they need no
 * component instance. The instance side is separate: Awake lends the first component to the engine
 * as a service, and OnEngineDestroy withdraws it again.
 */
#include "services/AnalyticsEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

namespace {
// Report has to come before Send, so that the event just built is in the buffer when it goes out.
void Send(eng::Engine& engine, const std::string& name, const eng::AnalyticsParams& params = {}) {
    eng::Analytics& analytics = eng::Analytics::Of(engine);
    analytics.Report(name, params);
    analytics.Send();
}
const char* AdType(bool inReward) {
    return inReward ? "rewarded" : "interstitial";
}
}  // namespace

void AnalyticsEvents::Awake() {
    eng::Engine& engine = RunningEngine();
    // A later instance finds the service already lent and removes its whole game object, not just
    // this component.
    if (IsInitialized(engine)) {
        gameObject().Destroy();
        return;
    }
    engine.LendService<AnalyticsEvents>(*this);
    engine.DontDestroyOnLoad(gameObject());
}

bool AnalyticsEvents::IsInitialized(const eng::Engine& engine) {
    return engine.FindService<AnalyticsEvents>() != nullptr;
}

void AnalyticsEvents::OnEngineDestroy() {
    // The kept instance goes only with the whole run.
    if (eng::Engine* engine = this->engine())
        if (engine->FindService<AnalyticsEvents>() == this) engine->WithdrawService<AnalyticsEvents>(*this);
}

void AnalyticsEvents::FirstOpen(eng::Engine& engine) {
    Send(engine, "game_first_open");
}

void AnalyticsEvents::TutorialSteps(eng::Engine& engine, const std::string& stepName) {
    eng::Log::Info("tutorial step " + stepName);
    Send(engine, "tutorial", {{"step_name", stepName}});
}

void AnalyticsEvents::VideoAdAvailable(eng::Engine& engine, bool inReward, const std::string& placementName,
                                       bool available, bool connectionStatus) {
    // The event goes out whether or not an ad was available; the flag only chooses the result
    // text.
    Send(engine, "video_ads_available",
         {{"ad_type", std::string(AdType(inReward))},
          {"placement", placementName},
          {"result", std::string(available ? "success" : "not_available")},
          {"connection", connectionStatus}});
}

void AnalyticsEvents::VideoAdStarted(eng::Engine& engine, bool inReward, const std::string& placementName,
                                     bool available, bool connectionStatus) {
    Send(engine, "video_ads_started",
         {{"ad_type", std::string(AdType(inReward))},
          {"placement", placementName},
          {"result", std::string(available ? "start" : "canceled")},
          {"connection", connectionStatus}});
}

void AnalyticsEvents::VideoAdWatched(eng::Engine& engine, bool inReward, const std::string& placementName,
                                     WatchType watchType, bool connectionStatus) {
    eng::Log::Info("video ad " + placementName + " " + ToString(watchType));
    Send(engine, "video_ads_watch",
         {{"ad_type", std::string(AdType(inReward))},
          {"placement", placementName},
          {"result", std::string(ToString(watchType))},
          {"connection", connectionStatus}});
}

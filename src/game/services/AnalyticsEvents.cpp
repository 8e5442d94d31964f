#include "services/AnalyticsEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

bool AnalyticsEvents::_isInitialized = false;
AnalyticsEvents* AnalyticsEvents::_instance = nullptr;

namespace {
void Send(const std::string& name, const eng::AnalyticsParams& params = {}) {
    eng::Analytics& analytics = eng::Analytics::Current();
    analytics.Report(name, params);
    analytics.Send();
}
const char* AdType(bool inReward) {
    return inReward ? "rewarded" : "interstitial";
}
}  // namespace

void AnalyticsEvents::Awake() {
    if (_isInitialized) {
        gameObject().Destroy();
        return;
    }
    _isInitialized = true;
    _instance = this;
    eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void AnalyticsEvents::OnEngineDestroy() {
    // The kept instance goes only with the whole run: the next run keeps its own.
    if (_instance == this) ResetInstance();
}

void AnalyticsEvents::FirstOpen() {
    Send("game_first_open");
}

void AnalyticsEvents::TutorialSteps(const std::string& stepName) {
    eng::Log::Info("tutorial step " + stepName);
    Send("tutorial", {{"step_name", stepName}});
}

void AnalyticsEvents::VideoAdAvailable(bool inReward, const std::string& placementName, bool available,
                                       bool connectionStatus) {
    Send("video_ads_available", {{"ad_type", std::string(AdType(inReward))},
                                 {"placement", placementName},
                                 {"result", std::string(available ? "success" : "not_available")},
                                 {"connection", connectionStatus}});
}

void AnalyticsEvents::VideoAdStarted(bool inReward, const std::string& placementName, bool available,
                                     bool connectionStatus) {
    Send("video_ads_started", {{"ad_type", std::string(AdType(inReward))},
                               {"placement", placementName},
                               {"result", std::string(available ? "start" : "canceled")},
                               {"connection", connectionStatus}});
}

void AnalyticsEvents::VideoAdWatched(bool inReward, const std::string& placementName, WatchType watchType,
                                     bool connectionStatus) {
    eng::Log::Info("video ad " + placementName + " " + ToString(watchType));
    Send("video_ads_watch", {{"ad_type", std::string(AdType(inReward))},
                             {"placement", placementName},
                             {"result", std::string(ToString(watchType))},
                             {"connection", connectionStatus}});
}

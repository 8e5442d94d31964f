#pragma once
// The game's only producer of analytics. Every reporter builds one event, hands it to the analytics service
// and has the buffer sent at once. The component itself only keeps one instance alive across scene loads.
#include <string>

#include "common/EnumTable.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// How a video ad ended; the names are the "result" parameter of "video_ads_watch".
#define MILL_WATCH_TYPE_VALUES(X) X(watched, 0) X(canceled, 1) X(clicked, 2)
MILL_ENUM(WatchType, MILL_WATCH_TYPE_VALUES)

class AnalyticsEvents : public eng::Component {
  public:
    using WatchType = ::WatchType;

    static void FirstOpen();
    static void TutorialSteps(const std::string& stepName);
    static void VideoAdAvailable(bool inReward, const std::string& placementName, bool available,
                                 bool connectionStatus);
    static void VideoAdStarted(bool inReward, const std::string& placementName, bool available,
                               bool connectionStatus);
    static void VideoAdWatched(bool inReward, const std::string& placementName, WatchType watchType,
                               bool connectionStatus);

    // The first instance survives scene loads; later ones destroy themselves.
    void Awake() override;
    static bool IsInitialized() { return _isInitialized; }
    // Forgets the instance (tests start each case without one).
    static void ResetInstance() {
        _isInitialized = false;
        _instance = nullptr;
    }
    void OnEngineDestroy() override;

    static void Describe(eng::TypeBuilder<AnalyticsEvents>&) {}

  private:
    static bool _isInitialized;
    static AnalyticsEvents* _instance;
};

#pragma once
// The game's only producer of analytics. Every reporter builds one event, hands it to the analytics service
// of the engine and has the buffer sent at once. The component itself only keeps one instance alive across
// the scene loads of its engine.
#include <string>

#include "common/EnumTable.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
}

// How a video ad ended; the names are the "result" parameter of "video_ads_watch".
#define MILL_WATCH_TYPE_VALUES(X) X(watched, 0) X(canceled, 1) X(clicked, 2)
MILL_ENUM(WatchType, MILL_WATCH_TYPE_VALUES)

class AnalyticsEvents : public eng::Component {
  public:
    using WatchType = ::WatchType;

    static void FirstOpen(eng::Engine& engine);
    static void TutorialSteps(eng::Engine& engine, const std::string& stepName);
    static void VideoAdAvailable(eng::Engine& engine, bool inReward, const std::string& placementName,
                                 bool available, bool connectionStatus);
    static void VideoAdStarted(eng::Engine& engine, bool inReward, const std::string& placementName,
                               bool available, bool connectionStatus);
    static void VideoAdWatched(eng::Engine& engine, bool inReward, const std::string& placementName,
                               WatchType watchType, bool connectionStatus);

    // The first instance of an engine survives its scene loads; later ones destroy themselves.
    void Awake() override;
    // Whether `engine` keeps an instance.
    static bool IsInitialized(const eng::Engine& engine);
    void OnEngineDestroy() override;

    static void Describe(eng::TypeBuilder<AnalyticsEvents>&) {}
};

#pragma once
// The game's only producer of analytics. Every reporter builds one event, hands it to the analytics service
// and has the buffer sent at once. The component itself only keeps one instance alive across scene loads.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class AnalyticsEvents : public eng::Component {
  public:
    enum class WatchType : std::int32_t { watched = 0, canceled = 1, clicked = 2 };

    static void FirstOpen();
    static void TutorialSteps(const std::string& stepName);
    static void VideoAdAvailable(bool inReward, const std::string& placementName, bool available,
                                 bool connectionStatus);
    static void VideoAdStarted(bool inReward, const std::string& placementName, bool available,
                               bool connectionStatus);
    static void VideoAdWatched(bool inReward, const std::string& placementName, WatchType watchType,
                               bool connectionStatus);
    static const char* ToString(WatchType type);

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

#pragma once
// The map of a scene for its saved state: at the scene's start it makes the map's keys the ones in use
// (GameSave, where every saved value is read and written), records the map as unlocked, and stamps the
// map's time every few seconds while the scene runs (the offline reward measures the time away from it).
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class SaveSystem : public eng::Component {
  public:
    // The map held by this scene, counting from 0 (its scene index is mapId + 1).
    int mapId = 0;

    static void Describe(eng::TypeBuilder<SaveSystem>& b) {
        b.Field("mapId", &SaveSystem::mapId).Range(0, 10000);
    }

    // Scene start: fixes the map id and prefix, records the map as unlocked, starts the time stamp.
    void Init();

    // Seconds of game time between two time stamps.
    static constexpr float kStampInterval = 5.0f;

  private:
    eng::Routine SaveDate();
};

#include "Arrival.h"

#include <algorithm>

#include "economy/GameSave.h"
#include "platform/core/Engine.h"

std::optional<std::string> ArriveOnMap(eng::Engine& engine, int mapId, const std::string& dataDir) {
    // Map n is scene n + 1; scene 0 is the loading scene.
    if (mapId + 1 >= engine.SceneCount())
        return "--maps: map " + std::to_string(mapId) + " has no scene in this content";
    GameSave& save = GameSave::Of(engine);
    const std::vector<int> open = save.GetUnlockedMaps();
    if (std::find(open.begin(), open.end(), mapId) == open.end()) {
        if (save.AnyMapEntered())
            return "--maps: map " + std::to_string(mapId) + " is not open yet in the save in " + dataDir +
                   " (the map before it opens it at level 6); list the maps before it too";
        // Map 0 is entered first, and each map's level 6 opens the next.
        save.UseMap(0);
        save.SaveUnlockedMap();
        for (int id = 1; id <= mapId; ++id) save.SaveMap(id);
    }
    save.SaveCurrentMap(mapId + 1);
    return std::nullopt;
}

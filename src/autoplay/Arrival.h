#pragma once
// Where an autoplayer run whose list starts past map 0 begins: on that map, as a player who has just
// travelled there. A save that has never entered a map gets what play writes on the way (each map opened by
// the level of the one before it, then the travel's current map); a save that has the map open gets the
// travel alone. A save that has not opened it yet cannot be travelled from, and is refused.
#include <optional>
#include <string>

namespace eng {
class Engine;
}

// Call before the first scene loads. The message names the map and the data folder.
std::optional<std::string> ArriveOnMap(eng::Engine& engine, int mapId, const std::string& dataDir);

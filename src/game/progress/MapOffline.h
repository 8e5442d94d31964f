#pragma once
// The offline money waiting on a map: 10 per whole minute since the map's last time stamp, 0 to 400. The
// same rule as the offline reward paid when a map starts.
#include <string>

namespace eng {
class Engine;
}

namespace MapOffline {

constexpr int kPerMinute = 10;
constexpr int kCap = 400;

// The reward for the time between `stamp` and `now`; 0 for a stamp that cannot be read or lies ahead.
int CalculateBonus(const std::string& stamp, const std::string& now);
// The offline money of map `mapId` now, by the saved state and clock of `engine`.
int MoneyOf(eng::Engine& engine, int mapId);

}  // namespace MapOffline

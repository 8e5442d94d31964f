/*
 * Turns the time since a map's saved stamp into money: MoneyOf fetches both times and
 * CalculateBonus does the sum.
 */
#include "progress/MapOffline.h"

#include <algorithm>

#include "economy/GameSave.h"
#include "platform/services/Clock.h"

namespace MapOffline {

int CalculateBonus(const std::string& stamp, const std::string& now) {
    auto seconds = eng::SecondsBetween(stamp, now);
    if (!seconds || *seconds <= 0) return 0;
    const std::int64_t minutes = *seconds / 60;
    // 150 seconds give 2 minutes and 20; 45 minutes give 450, cut to 400 before the narrowing to
    // int.
    return static_cast<int>(std::clamp<std::int64_t>(minutes * kPerMinute, 0, kCap));
}

int MoneyOf(eng::Engine& engine, int mapId) {
    return CalculateBonus(GameSave::Of(engine).GetTime(mapId), eng::Clock::Of(engine).NowText());
}

}  // namespace MapOffline

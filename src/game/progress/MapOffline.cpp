#include "progress/MapOffline.h"

#include <algorithm>

#include "economy/SaveSystem.h"
#include "platform/services/Clock.h"

namespace MapOffline {

int CalculateBonus(const std::string& stamp) {
    auto seconds = eng::SecondsBetween(stamp, eng::Clock::Current().NowText());
    if (!seconds || *seconds <= 0) return 0;
    const std::int64_t minutes = *seconds / 60;
    return static_cast<int>(std::clamp<std::int64_t>(minutes * kPerMinute, 0, kCap));
}

int MoneyOf(int mapId) {
    return CalculateBonus(SaveSystem::GetTime(mapId));
}

}  // namespace MapOffline

/*
 * Finds a map's threshold table and derives the current threshold, the highest level and the share
 * completed from it, with a fallback value where the map has no table.
 */
#include "progress/ProgressConfig.h"

#include <algorithm>

const PointsOnLevel* ProgressConfig::Find(int mapId) const {
    // If two entries share a map id, the first one wins.
    for (const PointsOnLevel& entry : pointsOnLevels)
        if (entry.mapId == mapId) return &entry;
    return nullptr;
}

int ProgressConfig::NeedPoints(int mapId) const {
    const PointsOnLevel* entry = Find(mapId);
    if (!entry) return 0;
    // With thresholds 10, 30 and 60, level 2 reads 30, while level 4 is past the end and gives 0.
    const int index = currentLevel - 1;
    if (index < 0 || index >= static_cast<int>(entry->pointsToLevel.size())) return 0;
    return entry->pointsToLevel[static_cast<std::size_t>(index)];
}

int ProgressConfig::MaxLevel(int mapId, int otherwise) const {
    const PointsOnLevel* entry = Find(mapId);
    return entry ? static_cast<int>(entry->pointsToLevel.size()) + 1 : otherwise;
}

float ProgressConfig::MapProgress(int mapId, int level) const {
    const PointsOnLevel* entry = Find(mapId);
    if (!entry || entry->pointsToLevel.empty()) return 0;
    const auto& p = entry->pointsToLevel;
    const int last = p.back();
    if (last <= 0) return 0;
    // With thresholds 10, 30 and 60, level 3 has passed 2 entries, so 30 / 60 gives 0.5. A level
    // beyond the table is held to 3 entries and gives 1.
    const int passed = std::clamp(level - 1, 0, static_cast<int>(p.size()));
    const int done = passed == 0 ? 0 : p[static_cast<std::size_t>(passed - 1)];
    return std::clamp(static_cast<float>(done) / static_cast<float>(last), 0.0f, 1.0f);
}

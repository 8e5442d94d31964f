#pragma once
// The level tables of every map, and the level and points of the map being played (written by the level
// controller while a scene runs; the saved state holds them between runs).
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/TypeRegistry.h"
#include "progress/PointsOnLevel.h"

class ProgressConfig : public eng::Asset {
  public:
    std::vector<PointsOnLevel> pointsOnLevels;
    int currentLevel = 1;
    int currentPoints = 0;

    static void Describe(eng::TypeBuilder<ProgressConfig>& b) {
        b.Field("pointsOnLevels", &ProgressConfig::pointsOnLevels)
            .Field("currentLevel", &ProgressConfig::currentLevel)
            .Range(1, 10000)
            .Field("currentPoints", &ProgressConfig::currentPoints)
            .Range(0, 1000000000);
    }

    // The table of `mapId`, or null when the map has none.
    const PointsOnLevel* Find(int mapId) const;
    // The threshold of the current level on `mapId`; 0 past the end of its table (the maximum level) or
    // when the map has no table.
    int NeedPoints(int mapId) const;
    // The highest level of `mapId`, one past its last threshold; `otherwise` when the map has no table.
    int MaxLevel(int mapId, int otherwise) const;
    // Share of the map's whole table a player at `level` has gone through, in [0, 1]: the total at which
    // the previous level ended over the last threshold (level 1 is 0, the maximum level 1). 0 without a
    // table.
    float MapProgress(int mapId, int level) const;
};

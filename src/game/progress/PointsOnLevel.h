#pragma once
// The level thresholds of one map: entry L-1 is the points total at which level L ends. Totals never reset
// on a level-up, so the list is increasing.
#include <vector>

#include "platform/core/TypeRegistry.h"

struct PointsOnLevel {
    std::vector<int> pointsToLevel;
    int mapId = 0;

    static void Describe(eng::TypeBuilder<PointsOnLevel>& b) {
        b.Field("pointsToLevel", &PointsOnLevel::pointsToLevel)
            .Range(0, 1000000000)
            .MaxItems(9999)
            .Field("mapId", &PointsOnLevel::mapId)
            .Range(0, 10000);
    }
};

#pragma once
// An upgrade pad's own order of offers, set by the designer.
#include <vector>

#include "platform/core/TypeRegistry.h"

struct CustomUpgrade {
    // With the custom order: after the k-th purchase the pad offers record customNumbers[k].
    std::vector<int> customNumbers;
    bool isUpgradeCustom = false;
    // With the custom order: one purchase raises every record of the pad.
    bool isDoubleUpgrade = false;

    static void Describe(eng::TypeBuilder<CustomUpgrade>& b) {
        b.Field("customNumbers", &CustomUpgrade::customNumbers)
            .Range(0, 10000)
            .Field("isUpgradeCustom", &CustomUpgrade::isUpgradeCustom)
            .Field("isDoubleUpgrade", &CustomUpgrade::isDoubleUpgrade);
    }
};

#pragma once
// The pieces of one clothing stage of a helper.
#include <vector>

#include "platform/core/TypeRegistry.h"

struct UpgradeControlConfig {
    std::vector<eng::GameObject*> objectsToHelp;

    static void Describe(eng::TypeBuilder<UpgradeControlConfig>& b) {
        b.Field("objectsToHelp", &UpgradeControlConfig::objectsToHelp);
    }
};

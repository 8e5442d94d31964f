#pragma once
// One category of the upgrade window: its kind and the interface object that holds its cards.
#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class GameObject;
}

struct UpgradeWindowConfig {
    ::UpgradeWindowType UpgradeWindowType = ::UpgradeWindowType::None;
    eng::GameObject* Body = nullptr;

    static void Describe(eng::TypeBuilder<UpgradeWindowConfig>& b) {
        b.Field("UpgradeWindowType", &UpgradeWindowConfig::UpgradeWindowType)
            .Field("Body", &UpgradeWindowConfig::Body);
    }
};

#pragma once
// One look of a flying interface icon and the icon kind it stands for.
#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class UIVisualConfig : public eng::Component {
  public:
    eng::GameObject* Visual = nullptr;
    UITargetType TargetType = UITargetType::none;

    static void Describe(eng::TypeBuilder<UIVisualConfig>& b) {
        b.Field("Visual", &UIVisualConfig::Visual).Field("TargetType", &UIVisualConfig::TargetType);
    }
};

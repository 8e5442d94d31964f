#pragma once
// A place in the screen canvas where flying interface icons of one kind land.
#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseUIView.h"

class UIMoveTarget : public BaseUIView {
  public:
    UITargetType targetType = UITargetType::none;

    static void Describe(eng::TypeBuilder<UIMoveTarget>& b) {
        b.Field("targetType", &UIMoveTarget::targetType);
    }
};

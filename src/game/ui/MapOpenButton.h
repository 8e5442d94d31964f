#pragma once
// The button that opens (or closes) the map screen, with a pointer object that draws attention to it.
#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseButton.h"

class MapOpenButton : public BaseButton {
  public:
    MapButtonType type = MapButtonType::Open;
    eng::GameObject* arrow = nullptr;

    static void Describe(eng::TypeBuilder<MapOpenButton>& b) {
        b.Inherit<BaseButton>().Field("type", &MapOpenButton::type).Field("arrow", &MapOpenButton::arrow);
    }

    // Shows the arrow until the next accepted click, which hides it again after the button's own action.
    void ActivateActive();
};

#pragma once
// A button that pays with currency; it behaves as any other button.
#include "platform/core/TypeRegistry.h"
#include "ui/BaseButton.h"

class CurrencyButton : public BaseButton {
  public:
    static void Describe(eng::TypeBuilder<CurrencyButton>& b) { b.Inherit<BaseButton>(); }
};

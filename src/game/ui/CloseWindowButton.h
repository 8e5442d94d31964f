#pragma once
// The close button of a window; its window sets the click action to its own Close.
#include "platform/core/TypeRegistry.h"
#include "ui/BaseButton.h"

class CloseWindowButton : public BaseButton {
  public:
    static void Describe(eng::TypeBuilder<CloseWindowButton>& b) { b.Inherit<BaseButton>(); }
};

#pragma once
// A flying interface icon lent out by the icon pool: it shows the look of one icon kind.
#include <vector>

#include "bootstrap/Enums.h"
#include "world/BaseView.h"

class UIVisualConfig;

class UIVisualItem : public BaseView {
  public:
    // Gathers every look under the icon, inactive ones included.
    void Init() override;
    // Shows the first look of `itemType` and records it as the look in use.
    void SetupItemView(UITargetType itemType);
    // Hides every look.
    void Reset() override;

    // The look in use, or none.
    UIVisualConfig* ItemConfig() const { return _itemConfig; }
    // The kind of the look in use (none without one).
    UITargetType CurrentType() const;

  protected:
    std::vector<UIVisualConfig*> _viewConfigs;

  private:
    UIVisualConfig* _itemConfig = nullptr;
};

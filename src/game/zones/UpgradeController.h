#pragma once
// Rations the purchases of one upgrade pad: the pad shows only while it can upgrade and the controller's
// first trigger pad has been bought; every pending trigger pad bought later allows the pad one more
// purchase and shows it again. Set up with the scene's initialisable components, after the productions
// controller (which sets the pads up), so its place in the hierarchy comes after that controller's.
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class BaseMoneyDrawZone;

class UpgradeController : public eng::Component, public IComponentInitializer {
  public:
    // Key of the saved counter.
    int ID = 0;
    // The upgrade pad controlled.
    BaseMoneyDrawZone* ZoneToUnlock = nullptr;
    // The trigger pads: zone openers or upgrade pads.
    std::vector<BaseMoneyDrawZone*> ZonesToUnlock;
    // Purchases of the controlled pad in this scene that make a trigger upgrade pad count as done.
    int needUnlockLevel = 1;

    static void Describe(eng::TypeBuilder<UpgradeController>& b);

    void Initialize() override;
    // A trigger pad was bought.
    void ChangeUpgradeZone(BaseMoneyDrawZone* zone, int count);

    // Trigger purchases counted (saved under "UpgradeNumber" + ID).
    int UpgradeNumber() const { return _upgradeNumber; }

  private:
    bool IsPending(BaseMoneyDrawZone* trigger) const;

    int _upgradeNumber = 0;
    // The pending trigger pads, and the subscription to each one's purchase.
    std::vector<BaseMoneyDrawZone*> _triggers;
    std::vector<eng::Connection> _triggerBought;
};

#pragma once
// A helper's carried load; its contents are not restored when a scene starts.
#include "world/Container.h"

class Upgradable;

class HelperContainer : public Container {
  public:
    HelperContainer() { containerType = ContainerType::Helper; }

    Upgradable* containerUpgradable = nullptr;

    static void Describe(eng::TypeBuilder<HelperContainer>& b);

    void Init() override;
    void SetupContainerCapacity();

  private:
    eng::Connection _capacityChanged;
};

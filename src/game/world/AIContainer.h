#pragma once
// The load of a customer or a car: its arrivals are never saved and it gets no capacity sign.
#include "world/Container.h"

class Upgradable;

class AIContainer : public Container {
  public:
    AIContainer() { containerType = ContainerType::AI; }

    Upgradable* containerUpgradable = nullptr;

    static void Describe(eng::TypeBuilder<AIContainer>& b);

    // Once per character, when its pool makes it.
    void Init() override;
    void SetupContainerCapacity();

  private:
    eng::Connection _capacityChanged;
};

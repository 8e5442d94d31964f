/*
 * Ties the number of open places to an upgradable: set-up closes the places, reopens the first
 * AvailableCount of them, and each upgrade runs that opening again.
 */
#include "world/AIContainer.h"

#include "economy/Upgradable.h"
#include "world/PointView.h"

void AIContainer::Describe(eng::TypeBuilder<AIContainer>& b) {
    b.Inherit<Container>().Field("containerUpgradable", &AIContainer::containerUpgradable);
}

void AIContainer::Init() {
    Container::Init();
    // Without an upgradable the places stay open, as Container::Init left them.
    if (!containerUpgradable) return;
    _capacityChanged = containerUpgradable->OnUpgrade.Add(this, &AIContainer::SetupContainerCapacity);
    for (PointView* p : containerPoints)
        if (p) p->SetAvailable(false);
    MakeAvailable(containerUpgradable->AvailableCount());
}

void AIContainer::SetupContainerCapacity() {
    if (containerUpgradable) MakeAvailable(containerUpgradable->AvailableCount());
}

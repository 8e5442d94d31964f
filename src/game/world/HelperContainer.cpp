/*
 * Ties how many places a helper can use to an upgrade. Init closes the points, then opens as many
 * as the upgrade grants, and each later upgrade runs the same setup again. Without an upgradable,
 * the base container's setup stands.
 */
#include "world/HelperContainer.h"

#include "economy/Upgradable.h"
#include "world/PointView.h"

void HelperContainer::Describe(eng::TypeBuilder<HelperContainer>& b) {
    b.Inherit<Container>().Field("containerUpgradable", &HelperContainer::containerUpgradable);
}

void HelperContainer::Init() {
    Container::Init();
    if (!containerUpgradable) return;
    _capacityChanged = containerUpgradable->OnUpgrade.Add(this, &HelperContainer::SetupContainerCapacity);
    for (PointView* p : containerPoints)
        if (p) p->SetAvailable(false);
    SetupContainerCapacity();
}

void HelperContainer::SetupContainerCapacity() {
    if (containerUpgradable) MakeAvailable(containerUpgradable->AvailableCount());
}

/*
 * Adds the zone and boost types to the shared type registry, three as plain records and the rest
 * as components, each under a string equal to its class name.
 */
#include "zones/ZonesTypes.h"

#include "platform/core/TypeRegistry.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/Boost.h"
#include "zones/BoostPlacer.h"
#include "zones/BoostTimer.h"
#include "zones/BoostWindow.h"
#include "zones/BoostsController.h"
#include "zones/CleaningZoneController.h"
#include "zones/CustomUpgrade.h"
#include "zones/OpenZone.h"
#include "zones/ScooterModel.h"
#include "zones/StartZoneOpener.h"
#include "zones/UpgradeController.h"
#include "zones/UpgradeProductionZone.h"
#include "zones/ZoneOpener.h"

// The string is separate from the class name, so renaming a class leaves the registered name as it
// was. Anything that looks a type up by name depends on the string, so change it only together
// with the content that uses it.
void RegisterZonesTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddRecord<OpenZone>("OpenZone");
    r.AddRecord<CustomUpgrade>("CustomUpgrade");
    r.AddComponent<BaseMoneyDrawZone>("BaseMoneyDrawZone");
    r.AddComponent<ZoneOpener>("ZoneOpener");
    r.AddComponent<UpgradeProductionZone>("UpgradeProductionZone");
    r.AddComponent<UpgradeController>("UpgradeController");
    r.AddComponent<CleaningZoneController>("CleaningZoneController");
    r.AddComponent<StartZoneOpener>("StartZoneOpener");
    r.AddRecord<BoostWindowConfig>("BoostWindowConfig");
    r.AddComponent<Boost>("Boost");
    r.AddComponent<BoostPlacer>("BoostPlacer");
    r.AddComponent<BoostsController>("BoostsController");
    r.AddComponent<BoostWindow>("BoostWindow");
    r.AddComponent<BoostTimer>("BoostTimer");
    r.AddComponent<ScooterModel>("ScooterModel");
}

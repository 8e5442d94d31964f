#include "EconomyTypes.h"

#include "BaseMoneyDrawZone.h"
#include "CleaningZoneController.h"
#include "CurrencyChecker.h"
#include "CurrencySystem.h"
#include "CustomUpgrade.h"
#include "OpenZone.h"
#include "SaveSystem.h"
#include "StartZoneOpener.h"
#include "Upgradable.h"
#include "UpgradeController.h"
#include "UpgradeProductionZone.h"
#include "VisualCheckerForUpgrade.h"
#include "ZoneOpener.h"

void RegisterEconomyTypes() {
    auto& registry = eng::TypeRegistry::Instance();
    if (registry.FindByName("SaveSystem")) return;  // once per process
    registry.AddComponent<SaveSystem>("SaveSystem");
    registry.AddComponent<CurrencySystem>("CurrencySystem");
    registry.AddComponent<CurrencyChecker>("CurrencyChecker");
    registry.AddComponent<VisualCheckerForUpgrade>("VisualCheckerForUpgrade");
    registry.AddAsset<Upgradable>("Upgradable");
    // Price pads. The player's registration may have added the base already.
    registry.AddRecord<OpenZone>("OpenZone");
    registry.AddRecord<CustomUpgrade>("CustomUpgrade");
    if (!registry.FindByName("BaseMoneyDrawZone"))
        registry.AddComponent<BaseMoneyDrawZone>("BaseMoneyDrawZone");
    registry.AddComponent<ZoneOpener>("ZoneOpener");
    registry.AddComponent<UpgradeProductionZone>("UpgradeProductionZone");
    registry.AddComponent<UpgradeController>("UpgradeController");
    registry.AddComponent<CleaningZoneController>("CleaningZoneController");
    registry.AddComponent<StartZoneOpener>("StartZoneOpener");
}

#include "EconomyTypes.h"

#include "CurrensyChecker.h"
#include "CurrensySystem.h"
#include "SaveSystem.h"
#include "Upgradable.h"
#include "VisualCheckerForUpgrade.h"

void RegisterEconomyTypes() {
    auto& registry = eng::TypeRegistry::Instance();
    if (registry.FindByName("SaveSystem")) return;  // once per process
    registry.AddComponent<SaveSystem>("SaveSystem");
    registry.AddComponent<CurrensySystem>("CurrensySystem");
    registry.AddComponent<CurrensyChecker>("CurrensyChecker");
    registry.AddComponent<VisualCheckerForUpgrade>("VisualCheckerForUpgrade");
    registry.AddAsset<Upgradable>("Upgradable");
}

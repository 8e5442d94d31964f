/*
 * Registers the economy's components, and Upgradable as an asset, under the names content uses for
 * them. It has to run before content that mentions these names is loaded, and a changed name must
 * change there too.
 */
#include "economy/EconomyTypes.h"

#include "economy/CurrencyChecker.h"
#include "economy/CurrencySystem.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "economy/VisualCheckerForUpgrade.h"
#include "platform/core/TypeRegistry.h"

void RegisterEconomyTypes() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.AddComponent<SaveSystem>("SaveSystem");
    registry.AddComponent<CurrencySystem>("CurrencySystem");
    registry.AddComponent<CurrencyChecker>("CurrencyChecker");
    registry.AddComponent<VisualCheckerForUpgrade>("VisualCheckerForUpgrade");
    registry.AddAsset<Upgradable>("Upgradable");
}

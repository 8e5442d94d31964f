/*
 * Runs the libraries' registration functions one after another. A new library needs its header
 * here and its call placed after those it depends on. The bootstrap comes last because its
 * ComponentInitializer uses classes from the economy, world, AI, UI and zones libraries.
 */
#include "bootstrap/GameTypes.h"

#include "ai/AiTypes.h"
#include "ai/CrowdTypes.h"
#include "bootstrap/BootstrapTypes.h"
#include "common/CommonTypes.h"
#include "economy/EconomyTypes.h"
#include "player/PlayerTypes.h"
#include "presentation/PresentationTypes.h"
#include "production/ProductionTypes.h"
#include "progress/ProgressTypes.h"
#include "services/ServicesTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/WorldTypes.h"
#include "zones/ZonesTypes.h"

// Bottom floor first, as the libraries depend on one another.
void RegisterGameTypes() {
    RegisterCommonTypes();
    RegisterPresentationTypes();
    RegisterEconomyTypes();
    RegisterServicesTypes();
    RegisterWorldTypes();
    RegisterPlayerTypes();
    RegisterProductionTypes();
    RegisterAiTypes();
    RegisterCrowdTypes();
    RegisterUiGameTypes();
    RegisterZonesTypes();
    RegisterProgressTypes();
    RegisterTutorialTypes();
    RegisterBootstrapTypes();
}

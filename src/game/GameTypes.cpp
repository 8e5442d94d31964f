/*
 * Chains the registration functions of the game's modules into one call, RegisterGameTypes, which
 * holds no state and runs them one after another; a module's types get registered through here
 * just when its function is in the list.
 */
#include "GameTypes.h"

#include "ai/AiTypes.h"
#include "ai/CrowdTypes.h"
#include "bootstrap/BootstrapTypes.h"
#include "economy/EconomyTypes.h"
#include "player/PlayerTypes.h"
#include "presentation/PresentationTypes.h"
#include "production/ProductionTypes.h"
#include "progress/ProgressTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiGameTypes.h"
#include "world/WorldTypes.h"

void RegisterGameTypes() {
    RegisterBootstrapTypes();
    RegisterWorldTypes();
    RegisterEconomyTypes();
    RegisterAiTypes();
    RegisterCrowdTypes();
    RegisterPlayerTypes();
    RegisterProductionTypes();
    RegisterProgressTypes();
    RegisterServicesTypes();
    RegisterPresentationTypes();
    RegisterUiGameTypes();
}

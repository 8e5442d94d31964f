#include "GameTypes.h"

#include "ai/AiTypes.h"
#include "bootstrap/BootstrapTypes.h"
#include "economy/EconomyTypes.h"
#include "presentation/PresentationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiGameTypes.h"

void RegisterGameTypes() {
    RegisterBootstrapTypes();
    RegisterAiTypes();
    RegisterEconomyTypes();
    RegisterServicesTypes();
    RegisterPresentationTypes();
    RegisterUiGameTypes();
}

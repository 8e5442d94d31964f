#include "GameTypes.h"

#include "bootstrap/BootstrapTypes.h"
#include "economy/EconomyTypes.h"
#include "presentation/PresentationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiGameTypes.h"

void RegisterGameTypes() {
    RegisterBootstrapTypes();
    RegisterEconomyTypes();
    RegisterServicesTypes();
    RegisterPresentationTypes();
    RegisterUiGameTypes();
}

#include "GameTypes.h"

#include "bootstrap/BootstrapTypes.h"

void RegisterGameTypes() {
    RegisterBootstrapTypes();
}

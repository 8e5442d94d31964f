#include "services/ServicesTypes.h"

#include "platform/core/TypeRegistry.h"
#include "services/LoadingCS.h"

void RegisterServicesTypes() {
    eng::TypeRegistry::Instance().AddComponent<LoadingCS>("LoadingCS");
}

/*
 * Registers the crowd's pools, behaviours, controllers and config records in the shared type
 * registry, each under a fixed text name. It has to run before any content that refers to these
 * names is loaded or copied.
 */
#include "ai/CrowdTypes.h"

#include "ai/CarBehaviour.h"
#include "ai/CarsPool.h"
#include "ai/CharactersPool.h"
#include "ai/CustomerBehaviour.h"
#include "ai/CustomersController.h"
#include "ai/HelperBehaviour.h"
#include "ai/HelperController.h"
#include "ai/TaskControllerSystem.h"
#include "ai/UpgradeControlConfig.h"
#include "ai/VisualAIConfig.h"
#include "platform/core/TypeRegistry.h"

void RegisterCrowdTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // UpgradeControlConfig is held by value in a list inside HelperBehaviour, so it is registered
    // as a record and not as a component.
    r.AddRecord<VisualAIConfig>("VisualAIConfig");
    r.AddRecord<UpgradeControlConfig>("UpgradeControlConfig");
    r.AddComponent<CharactersPool>("CharactersPool");
    r.AddComponent<CarsPool>("CarsPool");
    r.AddComponent<CarBehaviour>("CarBehaviour");
    r.AddComponent<CustomerBehaviour>("CustomerBehaviour");
    r.AddComponent<CustomersController>("CustomersController");
    r.AddComponent<HelperBehaviour>("HelperBehaviour");
    r.AddComponent<HelperController>("HelperController");
    r.AddComponent<TaskControllerSystem>("TaskControllerSystem");
}

#include "production/ProductionTypes.h"

#include "platform/core/TypeRegistry.h"
#include "production/BaseProduction.h"
#include "production/BaseScenario.h"
#include "production/BoardScenario.h"
#include "production/LogsProduction.h"
#include "production/LogsScenario.h"
#include "production/ProductionSystem.h"
#include "production/ProductionsController.h"
#include "production/SawProduction.h"

void RegisterProductionTypes() {
    auto& r = eng::TypeRegistry::Instance();
    if (r.FindByName("ProductionsController")) return;  // once per process
    r.AddRecord<ProductionSystem>("ProductionSystem");
    r.AddComponent<ProductionsController>("ProductionsController");
    r.AddComponent<BaseProduction>("BaseProduction");
    r.AddComponent<BaseScenario>("BaseScenario");
    r.AddComponent<LogsProduction>("LogsProduction");
    r.AddComponent<LogsScenario>("LogsScenario");
    r.AddComponent<SawProduction>("SawProduction");
    r.AddComponent<BoardScenario>("BoardScenario");
}

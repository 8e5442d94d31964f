/*
 * Registers the production record and components with the type registry under fixed names.
 * Whatever loads content by these names needs this call to have run first.
 */
#include "production/ProductionTypes.h"

#include "platform/core/TypeRegistry.h"
#include "production/BaseProduction.h"
#include "production/BaseScenario.h"
#include "production/BoardScenario.h"
#include "production/CarCashRegister.h"
#include "production/CashRegister.h"
#include "production/CashRegisterScenario.h"
#include "production/LogsProduction.h"
#include "production/LogsScenario.h"
#include "production/NudeProduction.h"
#include "production/NudeScenario.h"
#include "production/PaperProduction.h"
#include "production/PaperScenario.h"
#include "production/ProductionSystem.h"
#include "production/ProductionsController.h"
#include "production/SawProduction.h"
#include "production/Timer.h"

void RegisterProductionTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // The name tested is one this function registers itself, so it stands for the whole list: a
    // second call finds it and adds nothing. A new type belongs below this line, or it would be
    // added again on every call.
    if (r.FindByName("ProductionsController")) return;  // once per process
    // A plain struct without a component base, hence AddRecord rather than AddComponent.
    r.AddRecord<ProductionSystem>("ProductionSystem");
    r.AddComponent<ProductionsController>("ProductionsController");
    r.AddComponent<BaseProduction>("BaseProduction");
    r.AddComponent<BaseScenario>("BaseScenario");
    r.AddComponent<LogsProduction>("LogsProduction");
    r.AddComponent<LogsScenario>("LogsScenario");
    r.AddComponent<SawProduction>("SawProduction");
    r.AddComponent<BoardScenario>("BoardScenario");
    r.AddComponent<NudeProduction>("NudeProduction");
    r.AddComponent<NudeScenario>("NudeScenario");
    r.AddComponent<PaperProduction>("PaperProduction");
    r.AddComponent<PaperScenario>("PaperScenario");
    r.AddComponent<CashRegister>("CashRegister");
    r.AddComponent<CashRegisterScenario>("CashRegisterScenario");
    r.AddComponent<CarCashRegister>("CarCashRegister");
    r.AddComponent<Timer>("Timer");
}

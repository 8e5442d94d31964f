/*
 * Times a machine's cycle: StartScenario starts a routine that waits for the given seconds and
 * then raises the event the production listens to. The production supplies the length and the
 * shared components from outside.
 */
#include "production/BaseScenario.h"

#include "economy/Upgradable.h"
#include "presentation/SoundSystem.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"

void BaseScenario::Describe(eng::TypeBuilder<BaseScenario>& b) {
    b.Field("cycleTime", &BaseScenario::cycleTime).Range(0.01, 3600);
}

void BaseScenario::StartScenario() {
    StartRoutine(Scenario(cycleTime));
}

eng::Routine BaseScenario::Scenario(float seconds) {
    co_await eng::Wait(seconds);
    // Goes through the virtual method, so a derived scenario can change what the end of the wait
    // does.
    CycleDone();
}

void BaseScenario::CycleDone() {
    OnCycleDoneAction.Raise();
}

void BaseScenario::SetSpeedConfig(::Upgradable* productionConfig, float productionSystemCycleTime) {
    Upgradable = productionConfig;
    cycleTime = productionSystemCycleTime;
}

void BaseScenario::SetComponents(ItemsPool* itemsPool, SoundSystem* soundSystem, PointView* workPoint) {
    _itemsPool = itemsPool;
    _soundSystem = soundSystem;
    WorkPoint = workPoint;
}

#pragma once
// The visual cycle of a machine. The base only times the cycle (wait cycleTime, then report); machines add
// their own routines beside it (belt, blade, workers) and stop their workers when paused.
#include "common/BaseView.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class ItemsPool;
class PointView;
class SoundSystem;
class Upgradable;

class BaseScenario : public BaseView, public ISoundPlayer {
  public:
    // Raised when a cycle is over; the production listens for one cycle at a time.
    eng::Event<BaseScenario> OnCycleDoneAction;
    // Seconds; the production overwrites it from its speed record.
    float cycleTime = 10;
    SoundSystem* _soundSystem = nullptr;
    ItemsPool* _itemsPool = nullptr;
    // The production's speed record.
    ::Upgradable* Upgradable = nullptr;
    PointView* WorkPoint = nullptr;

    static void Describe(eng::TypeBuilder<BaseScenario>& b);

    // Starts the cycle timer; the length is read now, so a change during the cycle applies to the next one.
    virtual void StartScenario();
    // Nothing in the base.
    virtual void PauseScenario() {}
    virtual void CycleDone();
    virtual void SetSpeedConfig(::Upgradable* productionConfig, float productionSystemCycleTime);

    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }
    void SetComponents(ItemsPool* itemsPool, SoundSystem* soundSystem, PointView* workPoint);

  protected:
    eng::Routine Scenario(float seconds);
};

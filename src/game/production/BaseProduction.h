#pragma once
// A machine of the mill: once opened it runs timed cycles and at the end of each puts items of its output
// kind into its output stack. This half holds the logic (what goes in and out, looping, waiting for room);
// the scenario plays the visual cycle and says when it is over. Machines override a few steps.
//
// A looping production runs a cycle, then either runs the next one or, with its output stack full, pauses
// its scenario and waits for the first item taken from the stack.
#include <vector>

#include <functional>

#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "production/ProductionSystem.h"

class BaseScenario;
class Container;
class ItemsPool;
class PointView;
class PoolHandler;
class SoundSystem;
class Upgradable;

class BaseProduction : public BaseView, public IPoolClaimer, public ISoundPlayer {
  public:
    using Callback = std::function<void()>;

    // The output stack.
    Container* productionContainer = nullptr;
    BaseScenario* scenario = nullptr;
    ProductionType productionType = ProductionType::Conveyour;
    // Where output items appear and where the scenario works.
    PointView* workPoint = nullptr;
    ProductionSystem productionSystem;
    // Start the next cycle by itself when one ends.
    bool isLoop = false;
    // Starting does not start the scenario; the machine starts it later.
    bool manualStartScenario = false;
    // The speed record: cycle time = StartLevelCount - IncrementOnLevel x Level.
    Upgradable* productionConfig = nullptr;
    SoundSystem* _soundSystem = nullptr;
    ::ItemsPool* ItemsPool = nullptr;
    // The callback of the last start, run after each output.
    Callback _callback;
    // A cycle ended and no next cycle started.
    eng::Event<BaseProduction, BaseProduction*> OnEndCycle;
    // A cycle is under way or waiting to run.
    bool IsStarted = false;
    // The machine is unlocked (preset by the designer or set by Open).
    bool IsOpened = false;

    static void Describe(eng::TypeBuilder<BaseProduction>& b);

    void GetPool(PoolHandler* pool) override;
    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }

    // Once, by ProductionsController: containers below, speed record, scenario.
    void Init() override;
    // Unlocks the machine and its output stack; the first queue block below learns of its first unlock.
    virtual void Open();
    // Cycle time from the speed record's level; a running cycle keeps its length.
    virtual void ChangeUpgradeDelay();
    // Starts a cycle; `callback` runs after each output of this run of cycles.
    virtual void StartProduction(Callback callback = {});
    // Whether the machine takes in items of this kind.
    bool IsThisItem(ItemType type) const { return type == productionSystem.itemTo.ItemType; }

  protected:
    // A "+N" rising over the machine's output pile (or the machine) for money earned.
    void ShowEarned(int money);

    // The scenario reported the end of a cycle: output, callback, loop.
    virtual void DrawItems();
    // Starts the next cycle if the machine loops and its output stack has room.
    virtual bool TryLoop();
    // The first removal from a full output stack.
    void TryStart();
    // Listens (once) for the first item taken from the output stack, which runs TryStart.
    void WaitForRoom();
    // Ends the listening for the newest cycle asked for, for machines that run several cycles on one start.
    void StopCycleListening();

    // Seconds between output items entering the stack.
    static constexpr float kOutputInterval = 0.02f;
    static constexpr float kEarnedHeight = 2.2f;

  private:
    eng::Connection _speedChanged, _roomMade;
    // One per cycle asked for by StartProduction and not yet done.
    std::vector<eng::Connection> _cycleDone;
};

#pragma once
// The car register. A car at the service spot orders several kinds at once; while the worker stands in the
// car zone the goods he carries that the order still wants move from his stack into the car's load, one
// kind after another. When he holds nothing the car needs, handing over pauses until he next enters the
// zone. Once every line is filled a money cycle runs (each item's own price plus the income bonus) and the
// car drives off. A countdown over the register shows when the next car comes.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "production/BaseProduction.h"
#include "production/ICarRegisterTimer.h"
#include "world/NeedItems.h"

class CollisionListener;
class Timer;
struct OneTask;
struct TasksOnLevel;
namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class CarCashRegister : public BaseProduction, public ICarRegisterTimer {
  public:
    CarCashRegister();

    // Raised whenever the worker enters the car zone.
    eng::Event<CarCashRegister> OnComes;
    // After every completed car (the tutorial listens).
    eng::Event<CarCashRegister, CarCashRegister*> OnTutorialAction;
    // A car's order is set up.
    eng::Event<CarCashRegister, CarCashRegister*> OnClientComes;
    // The car zone where the worker stands.
    CollisionListener* _listener = nullptr;
    Upgradable* income = nullptr;
    int incomeIncrementer = 1;
    eng::MeshRenderer* sprite = nullptr;
    eng::Color spriteColor{0.35f, 0.85f, 0.4f, 1};
    ::Timer* carArrivedTimer = nullptr;
    // The current car's order, and its load.
    std::shared_ptr<TasksOnLevel> _taskItem;
    Container* _botContainer = nullptr;
    // Where handed-over goods come from: the worker's stack, taken when he enters the zone.
    Container* _drawContainer = nullptr;
    // Items the current order asked for in all.
    int _itemsCount = 0;
    bool _isPlayerStays = false;

    static void Describe(eng::TypeBuilder<CarCashRegister>& b);

    void Init() override;
    void Open() override;
    // A car reached the service spot with its order and its load.
    void SetupTask(std::shared_ptr<TasksOnLevel> taskItem, Container* container);
    // Shows the countdown and raises OnTimerEnds (with no block) when it runs out.
    void StartDelayTimer(float secondsToSpawnCar) override;
    void SetContainer(Container* container) { _drawContainer = container; }
    void OnDestroy() override;

    int IncomeBonus() const;
    // A hand-over from the worker's stack is under way.
    bool IsHandingOver() const { return _handingOver; }

  protected:
    // Money for everything in the car's load.
    void DrawItems() override;

  private:
    // Moves the first wanted kind the worker holds into the car.
    void HandOver();
    // The source reports a kind and how many of it it moved.
    void Handed(NeedItems served);
    bool AnyLineOpen() const;
    // Every line is filled: the money cycle, then the car leaves.
    void Complete();
    void OnZoneEnter(eng::Collider* other);
    void OnZoneExit(eng::Collider* other);

    // The wanted kinds and counts of the draw under way; it must outlive the draw.
    std::vector<NeedItems> _feed;
    bool _handingOver = false;
    eng::Tween _countdown;
    eng::Connection _zoneEntered, _zoneLeft, _handOver;
};

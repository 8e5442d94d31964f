#pragma once
// Stand-ins for the parts the crowd talks to that are not built here (the registers, the bark-stripping
// station, the order panel, the car): each records what the crowd asked of it and lets a test answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/BaseAI.h"
#include "ai/CarsPool.h"
#include "ai/CustomerBehaviour.h"
#include "ai/ISpawnable.h"
#include "world/ITaskPanel.h"
#include "ai/RoomQueueSystem.h"
#include "ai/SpawnArguments.h"
#include "common/Interfaces.h"
#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "player/ICharacterAnimations.h"
#include "production/BaseProduction.h"
#include "production/ICarRegisterTimer.h"
#include "production/ICleaningStation.h"
#include "production/ICustomerRegister.h"
#include "world/Container.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"

// The till: keeps every order set up at it; the test hands goods over and ends the sale.
class TestRegister : public BaseProduction, public ICustomerRegister {
  public:
    struct Sale {
        std::shared_ptr<OneTask> task;
        Container* container = nullptr;
        std::function<void()> onStart, onEnd;
        bool special = false;
    };
    std::vector<Sale> sales;
    ::ItemsPool* items = nullptr;

    TestRegister() {
        productionType = ProductionType::Kassa;
        IsOpened = true;
    }
    void SetupTask(std::shared_ptr<OneTask> taskItem, Container* container, std::function<void()> onStart,
                   std::function<void()> onEnd, bool special) override {
        sales.push_back({std::move(taskItem), container, std::move(onStart), std::move(onEnd), special});
    }
    // The whole order of the latest sale moves into the customer's stack, counted down item by item.
    void HandOver() {
        Sale& s = sales.back();
        if (s.onStart) s.onStart();
        while (s.task->ItemsCount > 0) {
            s.container->ForceMoveToContainer(items->GetItem(s.task->ItemType));
            --s.task->ItemsCount;
            s.task->ReportProgress();
        }
    }
    void Finish() {
        std::function<void()> end = sales.back().onEnd;
        end();
    }
};

// A bark-stripping station with one standing place; the test says when it is busy and when it is done.
class TestStation : public BaseProduction, public ICleaningStation {
  public:
    bool busy = false;
    PointView* place = nullptr;
    std::vector<IStationCustomer*> customers;
    int starts = 0;

    TestStation() { productionType = ProductionType::Cleaning; }
    bool IsBusy() const override { return busy; }
    PointView* GetFreePoint() const override { return place && place->IsFree() ? place : nullptr; }
    void PreviousSetup(Container* /*container*/, IStationCustomer* behaviour) override {
        customers.push_back(behaviour);
    }
    void StartProduction(Callback /*callback*/ = {}) override { ++starts; }
    void Open() override {
        BaseProduction::Open();
        Raise(OnOpened, this);
    }
    void Clean() {
        busy = false;
        Raise(OnClean, this);
    }
    void Done() {
        for (IStationCustomer* c : customers) c->MoveAfterClean();
        customers.clear();
    }
};

// The order panel the task-panel pool lends out.
class TestTaskPanel : public BaseView, public ITaskPanel {
  public:
    eng::GameObject* shownAt = nullptr;
    std::shared_ptr<TasksOnLevel> order;
    void Show(eng::GameObject* target) override {
        shownAt = target;
        transform().SetPosition(target->transform().Position());
    }
    void SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) override { order = taskConfig; }
    void Reset() override {
        shownAt = nullptr;
        order.reset();
    }
};

// A car that only lines up: it walks the car line and drives off when told.
class TestCar : public BaseAI, public IResource, public ISpawnable {
  public:
    SpawnArguments args;
    int lives = 0;

    TestCar() { characterType = CharacterType::Car; }
    void InitializeOnSpawn(const SpawnArguments* list) override {
        ++lives;
        if (list) args = *list;
        ForceMoveTo(args.spawnPoint ? &args.spawnPoint->gameObject() : nullptr);
        args.queueSystem->SetResourceInQueue(4, this, this, 1);
    }
    void MoveToNextBlockPoint(PointView* point) override { GoTo({}, point, CharacterState::Moving); }
    void SetFreePoint() override { FreeLastPoint(); }
    // Leaves the service spot and goes back to its pool.
    void DriveOff() {
        FreeLastPoint();
        args.poolHandler->GetPool<CarsPool>()->DeSpawn(this);
    }
    using BaseAI::Stop;
};

// The car register's countdown.
class TestCarRegister : public BaseProduction, public ICarRegisterTimer {
  public:
    std::vector<float> timers;
    TestCarRegister() {
        productionType = ProductionType::CarCashRegister;
        IsOpened = true;
    }
    void StartDelayTimer(float secondsToSpawnCar) override { timers.push_back(secondsToSpawnCar); }
    // The countdown ran out.
    void EndTimer() { Raise(OnTimerEnds, nullptr); }
};

// Records the carry pose a character asks its animator for.
class TestAnimations : public ICharacterAnimations {
  public:
    std::vector<bool> carry;
    void Setup() override {}
    void SetSpeed(float) override {}
    void SetCarry(bool c) override { carry.push_back(c); }
    void Animate(int, float) override {}
};

inline void RegisterCrowdDoubles() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<TestTaskPanel>("TestTaskPanel");
    r.AddComponent<TestCar>("TestCar");
}

/*
 * Runs a car's visit as reactions to the points it reaches. At the service spot it gets an order,
 * shows it and hands it to the register together with the load bed; the order's callbacks then
 * strike off filled lines and finally send the car to the exit queue. Reaching the exit point
 * drops the order and returns the car to its pool.
 */
#include "ai/CarBehaviour.h"

#include <algorithm>

#include "ai/CarsPool.h"
#include "ai/TaskControllerSystem.h"
#include "common/OneTask.h"
#include "common/Random.h"
#include "common/TasksOnLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "presentation/SoundSystem.h"
#include "production/CarCashRegister.h"
#include "production/ProductionsController.h"
#include "world/AIContainer.h"

void CarBehaviour::Init() {
    QueuedBuyer::Init();
    std::vector<eng::GameObject*> bodies;
    // Empty slots are dropped first, so the random pick cannot land on null; with no bodies at
    // all, _body stays null.
    for (eng::GameObject* m : meshes)
        if (m) bodies.push_back(m);
    if (!bodies.empty()) {
        _body = Random::Of(*this).RandomValue(bodies);
        for (eng::GameObject* m : bodies) m->SetActive(m == _body);
    }
    // Comes after the base Init because BaseAI::Init sets the speed to 1.
    SetSpeed(speed);
}

void CarBehaviour::OnPointReached(PointType type) {
    switch (type) {
        case PointType::CarActionPoint:
            OnServiceSpotReached();
            break;
        case PointType::CarExitPoint:
            OnExitReached();
            break;
        default:
            break;
    }
}

void CarBehaviour::OnServiceSpotReached() {
    // Null without a controller or when the closest production is of another class; the order is
    // then still made and shown, but no register receives it.
    auto* carRegister = dynamic_cast<CarCashRegister*>(
        _productionsController
            ? _productionsController->GetClosestProduction(ProductionType::CarCashRegister, &gameObject())
            : nullptr);
    TaskControllerSystem* orders = TaskControllerSystem::Of(RunningEngine());
    if (!orders) {
        eng::Log::Error("car '" + gameObject().Name() +
                        "' reached the service spot, but the scene has no started order controller");
        return;
    }
    _orderWatch.clear();
    _tasksForCustomer = orders->GenerateTaskForCar(this, &CarBehaviour::OneTaskComplete,
                                                   &CarBehaviour::SetInNextQueue, _orderWatch);

    // The panel only shows the order; a scene without panels still loads the car.
    TakeTaskPanel();
    ShowOrder(_tasksForCustomer);
    if (carRegister) carRegister->SetupTask(_tasksForCustomer, _aiContainer);
    Honk();
}

void CarBehaviour::OneTaskComplete(OneTask* line) {
    if (!_tasksForCustomer) return;
    auto& lines = _tasksForCustomer->Tasks;
    // Matched by address, as the callback gives a raw pointer. The erase may release the last
    // owner, so `line` is not read afterwards.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [line](const std::shared_ptr<OneTask>& t) { return t.get() == line; }),
                lines.end());
    // The order done returns the panel too; only the first ask finds it.
    if (lines.empty()) ReturnTaskPanel();
}

void CarBehaviour::SetInNextQueue() {
    Honk();
    _orderWatch.clear();
    // Set before queueing, so RoomId() already gives 5 during EnterQueue.
    _roomId = kExitRoom;
    EnterQueue(_roomId);
    ReturnTaskPanel();
}

void CarBehaviour::OnExitReached() {
    // Queues and order are let go before the pool takes the car back.
    LeaveQueues();
    _tasksForCustomer.reset();
    ReturnToPool<CarsPool>();
}

void CarBehaviour::Honk() {
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::CarSignal, &gameObject());
}

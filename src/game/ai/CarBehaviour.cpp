#include "ai/CarBehaviour.h"

#include <algorithm>

#include "ai/CarsPool.h"
#include "world/ITaskPanel.h"
#include "ai/RoomQueueSystem.h"
#include "ai/SpawnArguments.h"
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
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/TasksPool.h"

void CarBehaviour::Init() {
    BaseAI::Init();
    _aiContainer = gameObject().GetComponentInChildren<AIContainer>(true);
    if (_aiContainer) _aiContainer->Init();
    std::vector<eng::GameObject*> bodies;
    for (eng::GameObject* m : meshes)
        if (m) bodies.push_back(m);
    if (!bodies.empty()) {
        _body = Random::Of(*this).RandomValue(bodies);
        for (eng::GameObject* m : bodies) m->SetActive(m == _body);
    }
    SetSpeed(speed);
}

void CarBehaviour::InitializeOnSpawn(const SpawnArguments* list) {
    _logicState = LogicState::Spawn;
    if (list) {
        _spawnPoint = list->spawnPoint;
        _roomQueueSystem = list->queueSystem;
        _poolHandler = list->poolHandler;
        _productionsController = list->productionsController;
    }
    RunNextStep();
}

void CarBehaviour::RunNextStep() {
    if (_logicState == LogicState::Moving) {
        GoTo([this] { OnPointReached(); }, _destinationPoint, CharacterState::Moving);
    } else if (_logicState == LogicState::Spawn && _spawnPoint) {
        _roomId = kCarRoom;
        ForceMoveTo(&_spawnPoint->gameObject());
        if (_roomQueueSystem) _roomQueueSystem->SetResourceInQueue(_roomId, this, this, kBlock);
    }
}

void CarBehaviour::MoveToNextBlockPoint(PointView* point) {
    _destinationPoint = point;
    _logicState = LogicState::Moving;
    RunNextStep();
}

void CarBehaviour::SetFreePoint() {
    FreeLastPoint();
}

void CarBehaviour::OnPointReached() {
    _logicState = LogicState::Wait;
    if (!_destinationPoint) return;
    switch (_destinationPoint->Type()) {
        case PointType::CarActionPoint:
            OnServiceSpotReached();
            break;
        case PointType::CarExitPoint:
            OnExitReached();
            break;
        default:
            // A place in a line: the line moves it on.
            break;
    }
}

void CarBehaviour::OnServiceSpotReached() {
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

    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr)
        _taskPanel = panels->GetItem();
    // The panel only shows the order; a scene without panels still loads the car.
    if (auto* panel = dynamic_cast<ITaskPanel*>(_taskPanel)) {
        panel->Show(&gameObject());
        panel->SetupTask(_tasksForCustomer);
    }
    if (carRegister) carRegister->SetupTask(_tasksForCustomer, _aiContainer);
    Honk();
}

void CarBehaviour::OneTaskComplete(OneTask* line) {
    if (!_tasksForCustomer) return;
    auto& lines = _tasksForCustomer->Tasks;
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [line](const std::shared_ptr<OneTask>& t) { return t.get() == line; }),
                lines.end());
    if (lines.empty()) ReturnTaskPanel();
}

void CarBehaviour::SetInNextQueue() {
    Honk();
    _orderWatch.clear();
    _roomId = kExitRoom;
    if (_roomQueueSystem) _roomQueueSystem->SetResourceInQueue(_roomId, this, this, kBlock);
    ReturnTaskPanel();
}

void CarBehaviour::OnExitReached() {
    FreePoints();
    if (_aiContainer) _aiContainer->DeSpawnAllItems();
    if (_roomQueueSystem) _roomQueueSystem->RemoveFromAllQueue(this);
    _tasksForCustomer.reset();
    if (auto* pool = _poolHandler ? _poolHandler->GetPool<CarsPool>() : nullptr) pool->DeSpawn(this);
}

void CarBehaviour::ReturnTaskPanel() {
    // Once per visit: the last line filled and the order done may both ask.
    if (!_taskPanel) return;
    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr) {
        panels->DeSpawn(_taskPanel);
        _taskPanel = nullptr;
    }
}

void CarBehaviour::Honk() {
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::CarSignal, &gameObject());
}

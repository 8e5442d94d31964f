#include "ai/CustomerBehaviour.h"

#include "ai/CharactersPool.h"
#include "ai/RoomQueueSystem.h"
#include "ai/SpawnArguments.h"
#include "ai/TaskControllerSystem.h"
#include "common/ObjectExtensionMethods.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "production/BaseProduction.h"
#include "production/ICleaningStation.h"
#include "production/ICustomerRegister.h"
#include "production/ProductionsController.h"
#include "world/AIContainer.h"
#include "world/ITaskPanel.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/TasksPool.h"

namespace {
// The room of the entrance line and the room of the way out; every request asks for block 1.
constexpr int kEntranceRoom = 1;
constexpr int kExitRoom = 3;
constexpr int kBlock = 1;
// Items handed over before the panel starts rising, and how far it rises per item after that.
constexpr int kReportsBeforeRise = 4;
constexpr float kPanelRise = 0.25f;
}  // namespace

void CustomerBehaviour::Init() {
    BaseAI::Init();
    _aiContainer = gameObject().GetComponentInChildren<AIContainer>(true);
    if (_aiContainer) _aiContainer->Init();
}

void CustomerBehaviour::InitializeOnSpawn(const SpawnArguments* list) {
    _logicState = LogicState::Spawn;
    if (list) {
        _spawnPoint = list->spawnPoint;
        _roomQueueSystem = list->queueSystem;
        _poolHandler = list->poolHandler;
        _productionsController = list->productionsController;
        _isSpecial = list->special;
        SetupCharacter(_isSpecial ? CharacterType::Special : CharacterType::Customer);
    }
    RunNextStep();
}

void CustomerBehaviour::RunNextStep() {
    if (_logicState == LogicState::Moving) {
        GoTo([this] { OnPointReached(); }, _destinationPoint, CharacterState::Moving);
    } else if (_logicState == LogicState::Spawn && _spawnPoint) {
        _roomId = kEntranceRoom;
        ForceMoveTo(&_spawnPoint->gameObject());
        if (_roomQueueSystem) _roomQueueSystem->SetResourceInQueue(_roomId, this, this, kBlock);
    }
}

void CustomerBehaviour::MoveToNextBlockPoint(PointView* point) {
    _destinationPoint = point;
    _logicState = LogicState::Moving;
    RunNextStep();
}

void CustomerBehaviour::SetFreePoint() {
    FreeLastPoint();
}

void CustomerBehaviour::OnPointReached() {
    _logicState = LogicState::Wait;
    if (!_destinationPoint) return;
    switch (_destinationPoint->Type()) {
        case PointType::CashRegister:
            OnCashRegisterReached();
            break;
        case PointType::ProductionPoint:
            OnStationReached();
            break;
        case PointType::ExitPoint:
            OnExitReached();
            break;
        default:
            // A place in a line: the queue moves it on.
            break;
    }
}

void CustomerBehaviour::OnCashRegisterReached() {
    ObjectExtensionMethods::Deactivate(vip);
    TaskControllerSystem* orders = TaskControllerSystem::Of(RunningEngine());
    if (!orders) {
        eng::Log::Error(
            "customer '" + gameObject().Name() +
            "' reached the till, but the scene has no started order controller (TaskControllerSystem)");
        return;
    }
    std::shared_ptr<TasksOnLevel> order = orders->GenerateTask(_isSpecial);
    _task = order->Tasks.front();
    _taskProgress = _task->OnTaskUpdate.Add(this, &CustomerBehaviour::CheckHeight);

    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr)
        _taskPanel = panels->GetItem();
    // The order is served with its panel: without one the customer waits at the till and the line with him.
    if (!_taskPanel) return;
    times = 0;
    if (auto* panel = dynamic_cast<ITaskPanel*>(_taskPanel)) {
        panel->Show(&gameObject());
        panel->SetupTask(order);
    }
    BaseProduction* till =
        _productionsController ? _productionsController->GetProduction(ProductionType::Kassa) : nullptr;
    if (auto* registerOfTill = dynamic_cast<ICustomerRegister*>(till))
        registerOfTill->SetupTask(
            _task, _aiContainer, [this] { SetCarryOn(); }, [this] { SetInNextQueue(); }, _isSpecial);
}

void CustomerBehaviour::OnStationReached() {
    BaseProduction* nearest = _productionsController ? _productionsController->GetClosestProduction(
                                                           ProductionType::Cleaning, &gameObject())
                                                     : nullptr;
    if (!dynamic_cast<ICleaningStation*>(nearest)) return;
    if (_aiContainer) _loadEmptied = _aiContainer->OnEmpty.Add(this, &CustomerBehaviour::OnContainerEmpty);
    nearest->StartProduction();
}

void CustomerBehaviour::OnExitReached() {
    // Its order is over: the line goes back to the orders to be made anew for another customer.
    _task.reset();
    FreePoints();
    if (_aiContainer) _aiContainer->DeSpawnAllItems();
    if (_roomQueueSystem) _roomQueueSystem->RemoveFromAllQueue(this);
    if (auto* pool = _poolHandler ? _poolHandler->GetPool<CharactersPool>() : nullptr) pool->DeSpawn(this);
}

void CustomerBehaviour::CheckHeight(int /*remaining*/) {
    ++times;
    if (times <= kReportsBeforeRise || !_taskPanel) return;
    eng::Transform& panel = _taskPanel->transform();
    panel.SetPosition(panel.Position() + eng::Vec3::Up() * kPanelRise);
}

void CustomerBehaviour::SetInNextQueue() {
    if (_task) {
        // Held here, so the line outlives the listeners that drop it.
        std::shared_ptr<OneTask> line = _task;
        _taskProgress.Disconnect();
        line->Complete();
    }
    if (_roomQueueSystem) _roomQueueSystem->RemoveFromAllQueue(this);
    ReturnTaskPanel();

    const bool boughtLogs = _task && _task->ItemType == ItemType::Log;
    const bool stationOpen = _productionsController &&
                             !_productionsController->OpenedProductions(ProductionType::Cleaning).empty();
    if (!boughtLogs || !stationOpen) {
        // Freeing the till point moves the entrance line up.
        FreeLastPoint();
        AskForWayOut();
        return;
    }

    ClearStationLists();
    for (BaseProduction* production : _productionsController->GetAllProductions(ProductionType::Cleaning)) {
        auto* station = dynamic_cast<ICleaningStation*>(production);
        if (!station) continue;
        _nudeProductions.push_back(station);
        if (station->IsBusy())
            _busy.push_back(station);
        else if (production->IsOpened)
            _ready.push_back(station);
        else
            _closed.push_back(station);
    }
    if (!_ready.empty()) {
        ICleaningStation* station = _ready.front();
        ClearStationLists();
        GoToStation(station);
        return;
    }
    // It keeps the till point until a station can take it, so the entrance line waits behind it.
    ObjectExtensionMethods::Activate(full);
    _stationWaits.clear();
    for (ICleaningStation* s : _busy)
        _stationWaits.push_back(s->OnClean.Add(this, &CustomerBehaviour::TryCome));
    for (ICleaningStation* s : _closed)
        _stationWaits.push_back(s->OnOpened.Add(this, &CustomerBehaviour::TryCome));
}

void CustomerBehaviour::TryCome(ICleaningStation* station) {
    if (!station || station->IsBusy()) return;
    for (eng::Connection& wait : _stationWaits) wait.Disconnect();
    _stationWaits.clear();
    ClearStationLists();
    ObjectExtensionMethods::Deactivate(full);
    GoToStation(station);
}

void CustomerBehaviour::GoToStation(ICleaningStation* station) {
    PointView* point = station->GetFreePoint();
    station->PreviousSetup(_aiContainer, this);
    _destinationPoint = point;
    _logicState = LogicState::Moving;
    // Leaving the till point frees it, and the entrance line moves up.
    RunNextStep();
}

void CustomerBehaviour::OnContainerEmpty(Container*) {
    SetCarryOff();
    _loadEmptied.Disconnect();
}

void CustomerBehaviour::MoveAfterClean() {
    FreeLastPoint();
    SetCarryOn();
    AskForWayOut();
}

void CustomerBehaviour::AskForWayOut() {
    if (_roomQueueSystem) _roomQueueSystem->SetResourceInQueue(kExitRoom, this, this, kBlock);
}

void CustomerBehaviour::ReturnTaskPanel() {
    if (!_taskPanel) return;
    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr) {
        panels->DeSpawn(_taskPanel);
        _taskPanel = nullptr;
    }
}

void CustomerBehaviour::ClearStationLists() {
    _nudeProductions.clear();
    _busy.clear();
    _closed.clear();
    _ready.clear();
}

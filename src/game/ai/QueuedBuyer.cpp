/*
 * Steps a buyer through its visit by _logicState: InitializeOnSpawn enters the entrance room's
 * queue, a queue answers with MoveToNextBlockPoint, and RunNextStep walks to that point. On
 * arrival the state turns to Wait and OnPointReached lets the derived class decide what follows.
 * Init must run before the first spawn, as it finds the load to which InitializeOnSpawn gives the
 * pools.
 */
#include "ai/QueuedBuyer.h"

#include "ai/RoomQueueSystem.h"
#include "ai/SpawnArguments.h"
#include "platform/core/GameObject.h"
#include "world/AIContainer.h"
#include "world/ITaskPanel.h"
#include "world/PointView.h"
#include "world/TasksPool.h"

void QueuedBuyer::Init() {
    BaseAI::Init();
    _aiContainer = gameObject().GetComponentInChildren<AIContainer>(true);
    if (_aiContainer) _aiContainer->Init();
}

void QueuedBuyer::InitializeOnSpawn(const SpawnArguments* list) {
    _logicState = LogicState::Spawn;
    if (list) {
        _spawnPoint = list->spawnPoint;
        _roomQueueSystem = list->queueSystem;
        _poolHandler = list->poolHandler;
        _productionsController = list->productionsController;
    }
    // Pooled characters live outside the root, to which the start hands the pools: without the items pool
    // the load would keep every item it leaves with, out of the pool for good.
    if (_aiContainer && _poolHandler && !_aiContainer->ItemsPool()) _aiContainer->GetPool(_poolHandler);
    RunNextStep();
}

void QueuedBuyer::RunNextStep() {
    if (_logicState == LogicState::Moving) {
        GoTo([this] { OnDestinationReached(); }, _destinationPoint, CharacterState::Moving);
    } else if (_logicState == LogicState::Spawn && _spawnPoint) {
        _roomId = _entranceRoom;
        // Placed before queueing: a block with room calls MoveToNextBlockPoint inside EnterQueue,
        // and a later ForceMoveTo would pull the buyer back from the walk just started.
        ForceMoveTo(&_spawnPoint->gameObject());
        EnterQueue(_roomId);
    }
}

void QueuedBuyer::MoveToNextBlockPoint(PointView* point) {
    _destinationPoint = point;
    _logicState = LogicState::Moving;
    RunNextStep();
}

void QueuedBuyer::SetFreePoint() {
    FreeLastPoint();
}

void QueuedBuyer::OnDestinationReached() {
    // Set before the call, so that an override of OnPointReached can choose another state and keep
    // it.
    _logicState = LogicState::Wait;
    if (_destinationPoint) OnPointReached(_destinationPoint->Type());
}

void QueuedBuyer::EnterQueue(int room) {
    // Passed twice, once as the queued object and once as the character by which RoomQueueSystem
    // spots a duplicate.
    if (_roomQueueSystem) _roomQueueSystem->SetResourceInQueue(room, this, this, kBlock);
}

bool QueuedBuyer::TakeTaskPanel() {
    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr)
        _taskPanel = panels->GetItem();
    return _taskPanel != nullptr;
}

void QueuedBuyer::ShowOrder(const std::shared_ptr<TasksOnLevel>& order) {
    if (auto* panel = dynamic_cast<ITaskPanel*>(_taskPanel)) {
        panel->Show(&gameObject());
        panel->SetupTask(order);
    }
}

void QueuedBuyer::ReturnTaskPanel() {
    if (!_taskPanel) return;
    if (auto* panels = _poolHandler ? _poolHandler->GetPool<TasksPool>() : nullptr) {
        panels->DeSpawn(_taskPanel);
        // Cleared only once the pool has it back, so a second call does nothing.
        _taskPanel = nullptr;
    }
}

void QueuedBuyer::LeaveQueues() {
    FreePoints();
    if (_aiContainer) _aiContainer->DeSpawnAllItems();
    if (_roomQueueSystem) _roomQueueSystem->RemoveFromAllQueue(this);
}

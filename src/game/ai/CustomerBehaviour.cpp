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

namespace {
// The room of the way out.
constexpr int kExitRoom = 3;
// Items handed over before the panel starts rising, and how far it rises per item after that.
constexpr int kReportsBeforeRise = 4;
constexpr float kPanelRise = 0.25f;
}  // namespace

void CustomerBehaviour::Init() {
    QueuedBuyer::Init();
    _stationWaits.reserve(kStationsWaitedFor);
    // A bark station empties the load it strips: room for its listener (this) and one more, made now.
    if (_aiContainer) _aiContainer->OnEmpty.Reserve(2);
}

void CustomerBehaviour::InitializeOnSpawn(const SpawnArguments* list) {
    if (list) {
        _isSpecial = list->special;
        SetupCharacter(_isSpecial ? CharacterType::Special : CharacterType::Customer);
    }
    QueuedBuyer::InitializeOnSpawn(list);
}

void CustomerBehaviour::OnPointReached(PointType type) {
    switch (type) {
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

    // The order is served with its panel: without one the customer waits at the till and the line with him.
    if (!TakeTaskPanel()) return;
    times = 0;
    ShowOrder(order);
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
    LeaveQueues();
    ReturnToPool<CharactersPool>();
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
    // The controller's own list is walked: a list made per customer would cost memory all day long.
    bool stationOpen = false;
    if (_productionsController)
        for (const BaseProduction* p : _productionsController->Productions())
            stationOpen = stationOpen || (p->productionType == ProductionType::Cleaning && p->IsOpened);
    if (!boughtLogs || !stationOpen) {
        // Freeing the till point moves the entrance line up.
        FreeLastPoint();
        AskForWayOut();
        return;
    }

    // The first open station with a free place takes it; otherwise it waits for every station to clean up
    // or open. The controller's list is walked twice instead of sorting the stations into lists.
    for (BaseProduction* production : _productionsController->Productions()) {
        if (production->productionType != ProductionType::Cleaning || !production->IsOpened) continue;
        auto* station = dynamic_cast<ICleaningStation*>(production);
        // A station with room but every place still taken by someone leaving is waited for like a busy one.
        if (station && !station->IsBusy() && station->GetFreePoint()) {
            GoToStation(station);
            return;
        }
    }
    // It keeps the till point until a station can take it, so the entrance line waits behind it.
    ObjectExtensionMethods::Activate(full);
    _stationWaits.clear();
    for (BaseProduction* production : _productionsController->Productions())
        if (production->productionType == ProductionType::Cleaning && production->IsOpened)
            if (auto* station = dynamic_cast<ICleaningStation*>(production))
                _stationWaits.push_back(station->OnClean.Add(this, &CustomerBehaviour::TryCome));
    for (BaseProduction* production : _productionsController->Productions())
        if (production->productionType == ProductionType::Cleaning && !production->IsOpened)
            if (auto* station = dynamic_cast<ICleaningStation*>(production))
                _stationWaits.push_back(station->OnOpened.Add(this, &CustomerBehaviour::TryCome));
}

void CustomerBehaviour::TryCome(ICleaningStation* station) {
    if (!station || station->IsBusy() || !station->GetFreePoint()) return;
    for (eng::Connection& wait : _stationWaits) wait.Disconnect();
    _stationWaits.clear();
    ObjectExtensionMethods::Deactivate(full);
    GoToStation(station);
}

void CustomerBehaviour::GoToStation(ICleaningStation* station) {
    PointView* point = station->GetFreePoint();
    station->PreviousSetup(_aiContainer, this);
    // Leaving the till point frees it, and the entrance line moves up.
    MoveToNextBlockPoint(point);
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
    EnterQueue(kExitRoom);
}

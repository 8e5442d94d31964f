#pragma once
// A walking buyer. It lines up for the cash register, gets an order there, waits while the register hands
// the goods into its own stack and then leaves by the way out; a log buyer first takes its logs to an open
// bark-stripping station when there is one. The queues move it from point to point; a special customer
// orders more.
#include <memory>
#include <vector>

#include "ai/BaseAI.h"
#include "ai/ISpawnable.h"
#include "common/Interfaces.h"
#include "common/OneTask.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "production/IStationCustomer.h"

class AIContainer;
class Container;
class ICleaningStation;
class PoolHandler;
class ProductionsController;
class RoomQueueSystem;

class CustomerBehaviour : public BaseAI, public IResource, public ISpawnable, public IStationCustomer {
  public:
    enum class LogicState : std::int32_t { Spawn = 0, Wait = 1, Moving = 2, Cycle = 3 };

    CustomerBehaviour() = default;

    // The sign shown while it waits for a free bark-stripping station.
    eng::GameObject* full = nullptr;
    // Progress reports of the order line since the order was made.
    int times = 0;

    // Once, when the customer pool makes the customer: the base set-up and its own stack.
    void Init() override;
    // A new life: the spawn point, the services and the special flag.
    void InitializeOnSpawn(const SpawnArguments* list) override;
    void RunNextStep() override;
    void MoveToNextBlockPoint(PointView* point) override;
    void SetFreePoint() override;
    // The bark-stripping station is done and has given the stripped logs back.
    void MoveAfterClean() override;

    LogicState GetLogicState() const { return _logicState; }
    bool IsSpecial() const { return _isSpecial; }
    const std::shared_ptr<OneTask>& Task() const { return _task; }
    AIContainer* OwnContainer() const { return _aiContainer; }
    BaseView* TaskPanel() const { return _taskPanel; }
    PointView* DestinationPoint() const { return _destinationPoint; }

    static void Describe(eng::TypeBuilder<CustomerBehaviour>& b) {
        b.Inherit<BaseAI>().Field("full", &CustomerBehaviour::full);
    }

  private:
    void OnPointReached();
    void OnCashRegisterReached();
    void OnStationReached();
    void OnExitReached();
    // Order progress: from the fifth item on, the panel rises with the stack in its arms.
    void CheckHeight(int remaining);
    // The register is done with the order.
    void SetInNextQueue();
    void OnContainerEmpty(Container* container);
    void TryCome(ICleaningStation* station);
    // Registers with the station and walks to its first free place.
    void GoToStation(ICleaningStation* station);
    void AskForWayOut();
    void ReturnTaskPanel();
    void ClearStationLists();

    LogicState _logicState = LogicState::Spawn;
    RoomQueueSystem* _roomQueueSystem = nullptr;
    PoolHandler* _poolHandler = nullptr;
    ProductionsController* _productionsController = nullptr;
    PointView* _spawnPoint = nullptr;
    PointView* _destinationPoint = nullptr;
    int _roomId = 0;
    AIContainer* _aiContainer = nullptr;
    BaseView* _taskPanel = nullptr;
    std::vector<ICleaningStation*> _nudeProductions, _busy, _closed, _ready;
    std::shared_ptr<OneTask> _task;
    bool _isSpecial = false;
    // The order line's progress, the load running empty at a station, and the stations waited for.
    eng::Connection _taskProgress, _loadEmptied;
    std::vector<eng::Connection> _stationWaits;
};

#pragma once
// A pooled buyer the room queues move from point to point: customers and cars. A new visit puts it at the
// spawn point and into its first line; each place a line gives it is walked to, and a place that is more than
// a spot in a line (a till, a service spot, a way out) is handed to the buyer's own side. It owns its load,
// its order panel while it has one, and the services the spawner gave it.
#include <memory>

#include "ai/BaseAI.h"
#include "ai/ISpawnable.h"
#include "common/Interfaces.h"
#include "world/PoolHandler.h"

class AIContainer;
class ProductionsController;
class RoomQueueSystem;
struct TasksOnLevel;

class QueuedBuyer : public BaseAI, public IResource, public ISpawnable {
  public:
    enum class LogicState : std::int32_t { Spawn = 0, Wait = 1, Moving = 2, Cycle = 3 };

    // Once, when the pool makes the buyer: the base set-up and its own load.
    void Init() override;
    // A new visit: the spawn point and the services, then the first line.
    void InitializeOnSpawn(const SpawnArguments* list) override;
    void RunNextStep() override;
    void MoveToNextBlockPoint(PointView* point) override;
    void SetFreePoint() override;

    LogicState GetLogicState() const { return _logicState; }
    BaseView* TaskPanel() const { return _taskPanel; }
    PointView* DestinationPoint() const { return _destinationPoint; }

  protected:
    // Every queue request asks for block 1.
    static constexpr int kBlock = 1;

    explicit QueuedBuyer(int entranceRoom) : _entranceRoom(entranceRoom) {}

    // A point of this kind is reached; a plain place in a line needs nothing, the line moves it on.
    virtual void OnPointReached(PointType type) = 0;
    void EnterQueue(int room);
    // Takes a panel from the panels' pool; false when the scene has none to give.
    bool TakeTaskPanel();
    // Shows the order on the panel taken, if it is an order panel.
    void ShowOrder(const std::shared_ptr<TasksOnLevel>& order);
    // Gives the panel back to its pool; a later ask in the same visit finds none.
    void ReturnTaskPanel();
    // The way out is reached: frees its points, drops its load and leaves every line.
    void LeaveQueues();
    template <class BuyersPool>
    void ReturnToPool() {
        if (auto* pool = _poolHandler ? _poolHandler->GetPool<BuyersPool>() : nullptr) pool->DeSpawn(this);
    }

    LogicState _logicState = LogicState::Spawn;
    RoomQueueSystem* _roomQueueSystem = nullptr;
    PoolHandler* _poolHandler = nullptr;
    ProductionsController* _productionsController = nullptr;
    PointView* _spawnPoint = nullptr;
    PointView* _destinationPoint = nullptr;
    int _roomId = 0;
    AIContainer* _aiContainer = nullptr;
    BaseView* _taskPanel = nullptr;

  private:
    void OnDestinationReached();

    int _entranceRoom;
};

#pragma once
// A walking buyer. It lines up for the cash register, gets an order there, waits while the register hands
// the goods into its own stack and then leaves by the way out; a log buyer first takes its logs to an open
// bark-stripping station when there is one. The queues move it from point to point; a special customer
// orders more.
#include <memory>
#include <vector>

#include "ai/QueuedBuyer.h"
#include "common/OneTask.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "production/IStationCustomer.h"

class Container;
class ICleaningStation;

class CustomerBehaviour : public QueuedBuyer, public IStationCustomer {
  public:
    // The entrance line's room.
    static constexpr int kEntranceRoom = 1;
    // A map has one or two bark stations: room to wait for that many is made with the customer, not in play.
    static constexpr std::size_t kStationsWaitedFor = 2;

    CustomerBehaviour() : QueuedBuyer(kEntranceRoom) {}

    // The sign shown while it waits for a free bark-stripping station.
    eng::GameObject* full = nullptr;
    // Progress reports of the order line since the order was made.
    int times = 0;

    void Init() override;
    // A new life: the spawn point, the services and the special flag.
    void InitializeOnSpawn(const SpawnArguments* list) override;
    // The bark-stripping station is done and has given the stripped logs back.
    void MoveAfterClean() override;

    bool IsSpecial() const { return _isSpecial; }
    const std::shared_ptr<OneTask>& Task() const { return _task; }
    AIContainer* OwnContainer() const { return _aiContainer; }

    static void Describe(eng::TypeBuilder<CustomerBehaviour>& b) {
        b.Inherit<BaseAI>().Field("full", &CustomerBehaviour::full);
    }

  private:
    void OnPointReached(PointType type) override;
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

    std::shared_ptr<OneTask> _task;
    bool _isSpecial = false;
    // The order line's progress, the load running empty at a station, and the stations waited for.
    eng::Connection _taskProgress, _loadEmptied;
    std::vector<eng::Connection> _stationWaits;
};

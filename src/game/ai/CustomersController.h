#pragma once
// Sends the buyers in. A customer appears at the spawn point every 3 s (real time) while the entrance line
// has room; when the line is full the next one comes the moment its head is freed, and while the entrance is
// still locked the first one comes when it opens. Once special customers are unlocked every tenth customer
// is special. Cars come one at a time: a car is served and drives off, the car register counts down, and
// the next car comes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class CameraController;
class ICarRegisterTimer;
class PointsSystem;
class PoolHandler;
class ProductionsController;
class QueueBlock;
class RoomQueueSystem;
class Upgradable;

class CustomersController : public eng::Component {
  public:
    CustomersController() = default;

    // Zooms on the first special customer and the first car.
    CameraController* cameraController = nullptr;
    // Its first purchase unlocks special customers.
    Upgradable* customersCount = nullptr;
    // Every this-many-th customer is special.
    int timesToSpawnSpecial = 10;
    // Pause between a car leaving the service spot and the next car.
    float secondsToSpawnCar = 180;

    // Scene start: keeps the services and sends the first customer and the first car.
    void Initialize(RoomQueueSystem* queueSystem, PoolHandler* poolHandler, PointsSystem* pointsSystem,
                    eng::GameObject* root);

    bool CanSpawnSpecial() const { return _canSpawnSpecial; }
    int CustomersSinceSpecial() const { return _times; }

    static constexpr float kSecondsBetweenCustomers = 3;
    static constexpr float kPausedRecheckSeconds = 0.25f;
    static constexpr float kSecondsToZoomOnCar = 0.5f;
    static constexpr const char* kFirstTimeZoomOnVIP = "FirstTimeZoomOnVIP";
    static constexpr const char* kFirstTimeZoomOnCar = "FirstTimeZoomOnCar";

    static void Describe(eng::TypeBuilder<CustomersController>& b);

  private:
    void SpawnCustomer(QueueBlock* queue);
    void SpawnAfter(float seconds);
    void SpawnCar(QueueBlock* queue);
    void DelayToSpawnCar(QueueBlock* queue);
    void OnCarTimerEnds(QueueBlock* queue);
    void UnlockSpecial();
    void ZoomOn(eng::GameObject* target);

    RoomQueueSystem* _roomQueueSystem = nullptr;
    PoolHandler* _poolHandler = nullptr;
    PointsSystem* _pointsSystem = nullptr;
    ProductionsController* _productionsController = nullptr;
    ICarRegisterTimer* _carTimer = nullptr;
    int _times = 0;
    bool _canSpawnSpecial = false;
    // Every wait is a subscription of its own, as many as were started; each end takes the newest off.
    static void DropLast(std::vector<eng::Connection>& waits);
    eng::Connection _specialUnlocked, _entranceFreed, _entranceUnlocked, _carLineUnlocked;
    std::vector<eng::Connection> _carLineFreed, _carTimerEnds;
};

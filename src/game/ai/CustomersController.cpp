/*
 * Runs two separate spawn loops, one for customers and one for cars, both started by Initialize.
 * Each loop takes an object from its pool, hands it the services in a SpawnArguments list and then
 * arranges its own next step. The customer loop continues by a timer, or by a subscription to the
 * entrance block when that is locked or full. The car loop goes from SpawnCar to DelayToSpawnCar
 * when the line frees, then to OnCarTimerEnds and back. A non-null QueueBlock argument marks a
 * call made by a block's event.
 */
#include "ai/CustomersController.h"

#include "ai/CarBehaviour.h"
#include "ai/CarsPool.h"
#include "ai/CharactersPool.h"
#include "ai/CustomerBehaviour.h"
#include "ai/ISpawnable.h"
#include "ai/QueueBlock.h"
#include "ai/RoomQueueSystem.h"
#include "ai/SpawnArguments.h"
#include "common/GamePause.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraController.h"
#include "production/BaseProduction.h"
#include "production/ICarRegisterTimer.h"
#include "production/ProductionsController.h"
#include "world/PointsSystem.h"
#include "world/PoolHandler.h"

void CustomersController::Describe(eng::TypeBuilder<CustomersController>& b) {
    b.Field("cameraController", &CustomersController::cameraController)
        .Field("customersCount", &CustomersController::customersCount)
        .Field("timesToSpawnSpecial", &CustomersController::timesToSpawnSpecial)
        .Range(0, 100000)
        .Field("secondsToSpawnCar", &CustomersController::secondsToSpawnCar)
        .Range(0.01, 3600);
}

namespace {
constexpr int kFirstBlock = 1;

// Presence-only flags: written once as 1.
bool TakeFirstTime(eng::Engine& engine, const char* key) {
    auto& preferences = eng::GameStores::Of(engine).preferences();
    if (preferences.HasKey(key)) return false;
    preferences.SetInt(key, 1);
    return true;
}
}  // namespace

// The services are stored first because both spawn calls at the end read them. A customersCount
// level bought earlier is read from Level here, while later purchases arrive through OnUpgrade.
void CustomersController::Initialize(RoomQueueSystem* queueSystem, PoolHandler* poolHandler,
                                     PointsSystem* pointsSystem, eng::GameObject* root) {
    _roomQueueSystem = queueSystem;
    _poolHandler = poolHandler;
    _pointsSystem = pointsSystem;
    _productionsController = root ? root->GetComponentInChildren<ProductionsController>(true) : nullptr;
    if (customersCount) {
        if (customersCount->Level > 0) _canSpawnSpecial = true;
        _specialUnlocked = customersCount->OnUpgrade.Add(this, &CustomersController::UnlockSpecial);
    }
    SpawnCustomer(nullptr);
    SpawnCar(nullptr);
}

// Takes off the newest wait only, so older ones in the list stay connected. An empty list is left
// alone, which makes an extra call harmless.
void CustomersController::DropLast(std::vector<eng::Connection>& waits) {
    if (waits.empty()) return;
    waits.back().Disconnect();
    waits.pop_back();
}

void CustomersController::UnlockSpecial() {
    _canSpawnSpecial = true;
}

void CustomersController::ZoomOn(eng::GameObject* target) {
    if (cameraController) cameraController->CameraZoomOnTarget(target);
}

void CustomersController::SpawnCustomer(QueueBlock* queue) {
    // Called by the entrance block, so the wait that led here is over. Left connected, it would
    // start a second spawn loop at the next event.
    if (queue) {
        _entranceFreed.Disconnect();
        _entranceUnlocked.Disconnect();
    }
    auto* pool = _poolHandler ? _poolHandler->GetPool<CharactersPool>() : nullptr;
    if (!pool) return;
    QueueBlock* entrance =
        _roomQueueSystem ? _roomQueueSystem->GetQueueBlock(CustomerBehaviour::kEntranceRoom, kFirstBlock)
                         : nullptr;
    if (!entrance) {
        eng::Log::Error("The scene has no entrance line for customers");
        return;
    }
    // A locked entrance is tested before a full one, and each case leaves one subscription and no
    // timer. The loop then rests until the block calls back.
    if (!entrance->gameObject().ActiveInHierarchy()) {
        _entranceUnlocked = entrance->OnFirstUnlock.Add(this, &CustomersController::SpawnCustomer);
        return;
    }
    if (entrance->IsQueueFull()) {
        _entranceFreed = entrance->OnPointFree.Add(this, &CustomersController::SpawnCustomer);
        return;
    }

    auto* customer = dynamic_cast<CustomerBehaviour*>(pool->GetItem());
    // The list lives on the stack and is gone when this method returns, so a spawned object has to
    // copy whatever it needs later.
    SpawnArguments args{_pointsSystem ? _pointsSystem->GetPoint(PointType::SpawnPoint) : nullptr,
                        _roomQueueSystem, _poolHandler, _productionsController, false};
    if (customer) {
        // The count moves only once special customers are unlocked. With timesToSpawnSpecial at
        // 10, nine customers bring it to 9 and stay ordinary; the next makes it 10, fails the test
        // below, comes as special and sets it back to 0.
        if (_canSpawnSpecial) ++_times;
        if (_times < timesToSpawnSpecial) {
            customer->InitializeOnSpawn(&args);
        } else {
            _times = 0;
            args.special = true;
            customer->InitializeOnSpawn(&args);
            if (TakeFirstTime(RunningEngine(), kFirstTimeZoomOnVIP)) ZoomOn(&customer->gameObject());
        }
    }
    // Reached only when the entrance had room, so a timer and an entrance wait are not set up by
    // the same call.
    SpawnAfter(kSecondsBetweenCustomers);
}

// The spawn rhythm runs on unscaled time, so slowing the game down does not thin the crowd; a paused game
// gets nobody new until it runs again.
void CustomersController::SpawnAfter(float seconds) {
    // The pause is looked at when the delay ends, not while it runs. If the game is paused then,
    // the check repeats every 0.25 s, so the next customer comes within about that time after the
    // pause and not after a fresh 3 s.
    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), seconds,
        [this] {
            if (GamePause::Of(*this).Paused())
                SpawnAfter(kPausedRecheckSeconds);
            else
                SpawnCustomer(nullptr);
        },
        true)
        .SetLink(gameObject());
}

// The argument is set only when OnFirstUnlock calls; Initialize and OnCarTimerEnds pass null.
void CustomersController::SpawnCar(QueueBlock* queue) {
    if (queue) {
        DropLast(_carLineFreed);
        _carLineUnlocked.Disconnect();
    }
    QueueBlock* carLine =
        _roomQueueSystem ? _roomQueueSystem->GetQueueBlock(CarBehaviour::kCarRoom, kFirstBlock) : nullptr;
    // A map without a car line never sees a car.
    if (!carLine) return;
    if (!carLine->gameObject().ActiveInHierarchy()) {
        _carLineUnlocked = carLine->OnFirstUnlock.Add(this, &CustomersController::SpawnCar);
        return;
    }
    if (carLine->IsQueueFull()) return;

    if (auto* pool = _poolHandler ? _poolHandler->GetPool<CarsPool>() : nullptr) {
        BaseView* item = pool->GetItem();
        SpawnArguments args{_pointsSystem ? _pointsSystem->GetPoint(PointType::CarSpawnPoint) : nullptr,
                            _roomQueueSystem, _poolHandler, _productionsController, false};
        // The cast goes to ISpawnable because InitializeOnSpawn is all that is needed from the
        // pooled item here.
        if (auto* car = dynamic_cast<ISpawnable*>(item)) {
            car->InitializeOnSpawn(&args);
            // The flag is stored in the preferences, so this zoom happens for the first car ever
            // and not once per session.
            if (TakeFirstTime(RunningEngine(), kFirstTimeZoomOnCar)) {
                eng::GameObject* target = &item->gameObject();
                eng::tween::DelayedCall(
                    eng::TweenEngine::Of(*this), kSecondsToZoomOnCar, [this, target] { ZoomOn(target); },
                    true)
                    .SetLink(gameObject());
            }
        }
    }
    // The next car is not timed from this spawn: its countdown starts when a point of the car line
    // is freed.
    _carLineFreed.push_back(carLine->OnPointFree.Add(this, &CustomersController::DelayToSpawnCar));
}

// Removes the wait that fired, then lets the car register count down secondsToSpawnCar. The loop
// goes on only through a register that offers ICarRegisterTimer; without one no further car is
// scheduled from here.
void CustomersController::DelayToSpawnCar(QueueBlock* queue) {
    if (queue) DropLast(_carLineFreed);
    BaseProduction* carRegister = _productionsController
                                      ? _productionsController->GetProduction(ProductionType::CarCashRegister)
                                      : nullptr;
    auto* timer = dynamic_cast<ICarRegisterTimer*>(carRegister);
    if (!timer) return;
    _carTimer = timer;
    timer->StartDelayTimer(secondsToSpawnCar);
    _carTimerEnds.push_back(timer->OnTimerEnds.Add(this, &CustomersController::OnCarTimerEnds));
}

// Its own subscription goes first, so the next countdown does not find this one still listening.
// Null is passed on because no line event is behind this call.
void CustomersController::OnCarTimerEnds(QueueBlock* /*queue*/) {
    DropLast(_carTimerEnds);
    SpawnCar(nullptr);
}

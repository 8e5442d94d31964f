#pragma once
// When and which boost is offered: once the shop zone is bought, every 5 s after the last offer ended one
// boost (chosen evenly; the money boost while a speed boost runs) is offered for 30 s, counted only while no
// boost window is open. It also puts the worker on the scooter for a granted speed boost.
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

class Boost;
class Character;
class ScooterModel;
class Upgradable;
class ZoneOpener;

class BoostsController : public eng::Component, public IComponentInitializer {
  public:
    std::vector<Boost*> _boosts;
    ZoneOpener* _zone = nullptr;
    Character* character = nullptr;
    ScooterModel* scooterModel = nullptr;
    Upgradable* upgradable = nullptr;

    bool pickedBoost = false;
    bool speedUpPicked = false;
    bool pause = false;

    static constexpr float kBetweenOffers = 5.0f;
    static constexpr float kOfferTime = 30.0f;
    // The boost offered while a speed boost runs.
    static constexpr int kMoneyBoostIndex = 1;

    static void Describe(eng::TypeBuilder<BoostsController>& b);

    void Initialize() override;
    void RandomlyActivateBoosts();

    // The boost on offer now, or null between offers.
    Boost* Offered() const { return _offered; }
    float OfferSecondsLeft() const { return _time; }

  private:
    eng::Routine RandomlyActivateBoostsRoutine();
    void SpeedUpPlayer();
    void DefaultPlayer(Boost* boost);

    float _time = 0;
    Boost* _offered = nullptr;
    bool _started = false;
    std::vector<eng::Connection> _boostHooks;
    eng::Connection _zoneUnlocked, _offerPicked, _offerOpened, _speedEnded;
};

/*
 * Runs the boost offers as one endless routine that learns what happens to a boost through flags:
 * event handlers set pickedBoost and pause, and the routine reads them once a frame. Initialize
 * prepares the boosts, ties the first speed boost to the player's jet and scooter, and then starts
 * the routine or waits for the zone's unlock event. Those player hooks last beyond a single offer,
 * while the routine connects and disconnects its own for each one.
 */
#include "zones/BoostsController.h"

#include "common/Random.h"
#include "economy/GameSave.h"
#include "economy/Upgradable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/Character.h"
#include "zones/Boost.h"
#include "zones/ScooterModel.h"
#include "zones/ZoneOpener.h"

void BoostsController::Describe(eng::TypeBuilder<BoostsController>& b) {
    b.Field("_boosts", &BoostsController::_boosts)
        .Field("_zone", &BoostsController::_zone)
        .Field("character", &BoostsController::character)
        .Field("scooterModel", &BoostsController::scooterModel)
        .Field("upgradable", &BoostsController::upgradable);
}

void BoostsController::Initialize() {
    _boostHooks.clear();
    for (Boost* boost : _boosts) {
        if (!boost) continue;
        boost->SetupBoostPlacer();
    }
    for (Boost* boost : _boosts) {
        if (!boost || boost->BoostType != BoostType::SpeedUp) continue;
        _boostHooks.push_back(boost->OnBoostPicked.Add([this] { SpeedUpPlayer(); }));
        _boostHooks.push_back(boost->OnBoostEndTime.Add(this, &BoostsController::DefaultPlayer));
        break;
    }
    if (scooterModel) scooterModel->gameObject().SetActive(false);
    // The save is read besides the flag because a saved opener sets its flag only in its own Init,
    // so the answer does not depend on which of the two is set up first.
    const bool bought =
        _zone && (_zone->openZone.bought || GameSave::Of(*this).LoadZoneKey(_zone->openZone.zoneID));
    if (!_zone || bought) {
        RandomlyActivateBoosts();
        return;
    }
    _zoneUnlocked = _zone->OnUnlock.Add([this](ZoneOpener*) {
        _zoneUnlocked.Disconnect();
        RandomlyActivateBoosts();
    });
}

void BoostsController::RandomlyActivateBoosts() {
    // The flag keeps a second call from starting another routine, which would share _time and
    // _offered with the first.
    if (_started || _boosts.empty()) return;
    _started = true;
    StartRoutine(RandomlyActivateBoostsRoutine());
}

eng::Routine BoostsController::RandomlyActivateBoostsRoutine() {
    while (true) {
        co_await eng::Wait(kBetweenOffers);
        const int count = static_cast<int>(_boosts.size());
        int index = Random::Of(*this).Range(0, count);
        // With a single boost in the list, 1 > 1 is false and the random index stays, so index 1
        // is not read past the end.
        if (speedUpPicked && count > kMoneyBoostIndex) index = kMoneyBoostIndex;
        Boost* boost = _boosts[static_cast<std::size_t>(index)];
        // An empty slot costs another full wait, so a list of nulls cannot spin without yielding.
        if (!boost) continue;
        _offered = boost;
        boost->ActivateBoostToPick();
        _offerPicked = boost->OnBoostPicked.Add([this] { pickedBoost = true; });
        _offerOpened = boost->OnBoostOpened.Add([this](bool opened) { pause = opened; });
        _time = kOfferTime;
        bool picked = false;
        while (true) {
            // Tested before the time, so a pick made in the frame where the time runs out still
            // counts.
            if (pickedBoost) {
                picked = true;
                break;
            }
            if (_time <= 0) break;
            co_await eng::NextFrame();
            if (!pause) _time -= RunningEngine().time().deltaTime;
        }
        _offerPicked.Disconnect();
        _offerOpened.Disconnect();
        // An offer may end with its window still reported open; a leftover true would freeze the
        // countdown of the next one.
        pause = false;
        if (picked) {
            pickedBoost = false;
            if (boost->BoostType == BoostType::SpeedUp) {
                speedUpPicked = true;
                _speedEnded = boost->OnBoostEndTime.Add([this](Boost*) {
                    speedUpPicked = false;
                    _speedEnded.Disconnect();
                });
            }
        } else {
            boost->CloseBoost(boost);
        }
        _offered = nullptr;
    }
}

void BoostsController::SpeedUpPlayer() {
    if (character) character->EnableJet();
    if (scooterModel) scooterModel->gameObject().SetActive(true);
}

void BoostsController::DefaultPlayer(Boost*) {
    if (character) character->DisableJet();
    if (scooterModel) scooterModel->gameObject().SetActive(false);
}

/*
 * Chooses at scene set-up between hiding the starting pile, restoring it and filling it for the
 * first time. The opener's bought flag is tested first, then a stored preference tells a first
 * visit from a later one.
 */
#include "zones/StartZoneOpener.h"

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "world/MoneyContainer.h"
#include "zones/ZoneOpener.h"

void StartZoneOpener::Describe(eng::TypeBuilder<StartZoneOpener>& b) {
    b.Field("zoneOpener", &StartZoneOpener::zoneOpener)
        .Field("moneyContainer", &StartZoneOpener::moneyContainer)
        .Field("startMoney", &StartZoneOpener::startMoney)
        .Range(0, 100000);
}

void StartZoneOpener::Init() {
    if (zoneOpener && zoneOpener->openZone.bought) {
        zoneOpener->gameObject().SetActive(false);
        if (moneyContainer) moneyContainer->gameObject().SetActive(false);
        return;
    }
    if (!moneyContainer) return;
    // What is left of the money from earlier visits reappears.
    moneyContainer->Init();
    auto& preferences = eng::GameStores::Of(RunningEngine()).preferences();
    const std::string key = FirstMoneyKey(GameSave::Of(*this).GetMapId());
    // Only the presence of the key matters; the stored 1 is not read here. The key contains the
    // map id, so each map pays out separately.
    if (preferences.HasKey(key)) return;
    preferences.SetInt(key, 1);
    moneyContainer->SpawnMoney(startMoney);
}

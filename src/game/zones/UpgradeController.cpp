/*
 * Links trigger pads to one upgrade pad. Initialize works out which triggers are still pending,
 * sets the pad's visibility and subscribes to their purchases; ChangeUpgradeZone then answers each
 * purchase by counting it and widening the pad's allowance.
 */
#include "zones/UpgradeController.h"

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "zones/UpgradeProductionZone.h"
#include "zones/ZoneOpener.h"

void UpgradeController::Describe(eng::TypeBuilder<UpgradeController>& b) {
    b.Field("ID", &UpgradeController::ID)
        .Range(0, 1000000)
        .Field("ZoneToUnlock", &UpgradeController::ZoneToUnlock)
        .Field("ZonesToUnlock", &UpgradeController::ZonesToUnlock)
        .Field("needUnlockLevel", &UpgradeController::needUnlockLevel)
        .Range(0, 10000);
}

// An opener is judged by its own bought flag, any other trigger by the purchases made on the
// controlled pad: with needUnlockLevel 1 it is pending while that pad's level is 0.
bool UpgradeController::IsPending(BaseMoneyDrawZone* trigger) const {
    if (auto* opener = dynamic_cast<ZoneOpener*>(trigger)) return !opener->openZone.bought;
    auto* pad = dynamic_cast<UpgradeProductionZone*>(ZoneToUnlock);
    return !pad || pad->GetLevel() < needUnlockLevel;
}

void UpgradeController::Initialize() {
    _upgradeNumber = GameSave::Of(*this).GetUpgradeNumber(ID);
    _triggers.clear();
    _triggerBought.clear();
    auto* pad = dynamic_cast<UpgradeProductionZone*>(ZoneToUnlock);
    // From the last trigger to the first: the first decides whether the pad is shown, every pending one is
    // listened to.
    for (auto it = ZonesToUnlock.rbegin(); it != ZonesToUnlock.rend(); ++it) {
        // Each pass overwrites the visibility set by the one before. If the first trigger is
        // bought and the second pending, the second hides the pad and the first, handled last,
        // shows it again if it can upgrade.
        if (pad) pad->gameObject().SetActive(pad->IsCanUpgrade());
        BaseMoneyDrawZone* trigger = *it;
        if (!trigger || !IsPending(trigger)) continue;
        if (ZoneToUnlock) ZoneToUnlock->gameObject().SetActive(false);
        _triggers.push_back(trigger);
        _triggerBought.push_back(
            trigger->OnUpgradeToProcess.Add(this, &UpgradeController::ChangeUpgradeZone));
    }
}

void UpgradeController::ChangeUpgradeZone(BaseMoneyDrawZone* zone, int /*count*/) {
    // Each trigger counts once, so its subscription ends with its first purchase.
    for (std::size_t i = 0; i < _triggers.size(); ++i)
        if (_triggers[i] == zone) _triggerBought[i].Disconnect();
    ++_upgradeNumber;
    GameSave::Of(*this).SaveUpgradeNumber(ID, _upgradeNumber);
    auto* pad = dynamic_cast<UpgradeProductionZone*>(ZoneToUnlock);
    if (!pad) return;
    if (pad->IsCanUpgrade()) {
        pad->gameObject().SetActive(true);
        pad->AddShorts();
        // Its frame goes back to rest.
        pad->ShowAsLeft();
    } else {
        pad->gameObject().SetActive(false);
    }
}

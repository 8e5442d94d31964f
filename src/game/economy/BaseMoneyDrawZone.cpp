/*
 * Counts payments off a pad's price and announces its opening through events.
 */
#include "economy/BaseMoneyDrawZone.h"

#include "platform/core/GameObject.h"
#include "presentation/SoundSystem.h"
#include "world/PointView.h"

void BaseMoneyDrawZone::Describe(eng::TypeBuilder<BaseMoneyDrawZone>& b) {
    b.Field("currentPrice", &BaseMoneyDrawZone::currentPrice)
        .Field("moneyPoint", &BaseMoneyDrawZone::moneyPoint);
}

void BaseMoneyDrawZone::UpdatePrice(int count) {
    const bool wasDue = currentPrice > 0;
    currentPrice -= count;
    // A price of 5 paid by 3 and 3 goes to 2, then -1, and opens on the second payment; a third
    // finds wasDue false.
    if (wasDue && currentPrice <= 0) Open();
}

void BaseMoneyDrawZone::Open() {
    // Set before the events, so listeners already see IsOpened as true.
    _opened = true;
    OnTutorialClick.Raise(this);
    OnUpgrade.Raise();
}

void BaseMoneyDrawZone::PlaySound(GameSoundType type) {
    if (_soundSystem) _soundSystem->PlaySound(type, &gameObject());
}

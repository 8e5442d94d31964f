// The timed parts of the worker's exchanges: the money counter, the payment on a price pad, and the haptic
// and sound rhythm that accompanies an exchange while it lasts.
#include <algorithm>

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "player/Character.h"
#include "player/InteractionBehaviour.h"
#include "player/MoneyPickShow.h"
#include "player/VibrationManager.h"
#include "presentation/SoundSystem.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/PointView.h"
#include "zones/BaseMoneyDrawZone.h"

eng::Routine InteractionBehaviour::MoneyAdd(MoneyContainer* pile) {
    _count = 0;
    if (moneyPick) moneyPick->ShowText();
    bool markedEmpty = false;
    while (true) {
        co_await eng::Wait(kCounterInterval);
        if (!stayed) {
            if (moneyPick) moneyPick->DeactivateInSec();
            co_return;
        }
        const bool empty = pile->IsEmpty();
        if (empty && !markedEmpty) {
            markedEmpty = true;
            if (moneyPick) moneyPick->DeactivateInSec();
        } else if (!empty && markedEmpty) {
            if (moneyPick) moneyPick->ShowText();
            markedEmpty = false;
        }
    }
}

eng::Routine InteractionBehaviour::DrawRoutine(BaseMoneyDrawZone* zone, int session) {
    const int soft = _currencySystem ? _currencySystem->GetCurrency(CurrencyType::Soft) : 0;
    const int amount = std::min(zone->currentPrice, soft);
    PointView* target = zone->GetMoneyPoint();

    // Paying starts only once the worker stands still on the pad.
    while (character && character->GetSpeed() > 0) co_await eng::NextFrame();

    _comesToInteract = true;
    StartRoutine(Fill(amount));
    const int batch = BatchSize(amount);
    for (int sent = 0; sent < amount;) {
        const int value = std::min(batch, amount - sent);
        SendCoin(target, value, session);
        sent += value;
        co_await eng::Wait(kCoinInterval);
    }
    _comesToInteract = false;
}

void InteractionBehaviour::SendCoin(PointView* target, int value, int session) {
    if (!_itemPool || !target) return;
    CollectableItem* coin = _itemPool->GetItem(ItemType::Money);
    if (!coin) return;
    if (moneyPickPoint) coin->ForceMoveTo(&moneyPickPoint->gameObject(), {});
    coin->MoneyMove(
        target, [this, coin, session, value] { CoinArrived(coin, session, value); }, &gameObject());
}

// A coin pays only if the worker still stands on the pad it was sent to; otherwise it lands without effect.
void InteractionBehaviour::CoinArrived(CollectableItem* coin, int session, int value) {
    if (_itemPool) _itemPool->DeSpawn(coin);
    if (!_drawZone || session != _paySession) return;
    _drawZone->UpdatePrice(value);
    RemoveMoney(value);
}

eng::Routine InteractionBehaviour::VibrationRoutine(int n) {
    for (int i = 0; i < n; ++i) {
        VibrationManager::Vibrate();
        if (!_comesToInteract) {
            for (int k = 0; k < kClosingPulses; ++k) {
                co_await eng::Wait(kPulseInterval);
                VibrationManager::Vibrate();
            }
            co_return;
        }
        co_await eng::Wait(kPulseInterval);
    }
}

eng::Routine InteractionBehaviour::Fill(int n) {
    auto pulse = [this](int index) {
        VibrationManager::Vibrate();
        if (_soundSystem)
            _soundSystem->PlayInPitch(GameSoundType::MoneyDraw, static_cast<float>(index), &gameObject());
    };
    for (int i = 0; i < n; ++i) {
        pulse(i);
        if (!_comesToInteract) {
            // The pitch falls again over the closing pulses.
            for (int k = 1; k <= kClosingPulses; ++k) {
                co_await eng::Wait(kPulseInterval);
                pulse(i - k);
            }
            co_return;
        }
        co_await eng::Wait(kPulseInterval);
    }
}

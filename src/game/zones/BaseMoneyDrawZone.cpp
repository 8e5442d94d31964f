#include "zones/BaseMoneyDrawZone.h"

#include <algorithm>
#include <string>

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundSystem.h"
#include "world/CollectableItem.h"
#include "world/IWorker.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"

void BaseMoneyDrawZone::Describe(eng::TypeBuilder<BaseMoneyDrawZone>& b) {
    b.Field("currentPrice", &BaseMoneyDrawZone::currentPrice)
        .Range(0, 1000000000)
        .Field("moneyPoint", &BaseMoneyDrawZone::moneyPoint)
        .Field("fx", &BaseMoneyDrawZone::fx)
        .Field("fxPoint", &BaseMoneyDrawZone::fxPoint)
        .Field("frame", &BaseMoneyDrawZone::frame)
        .Field("priceText", &BaseMoneyDrawZone::priceText)
        .Field("fill", &BaseMoneyDrawZone::fill);
}

void BaseMoneyDrawZone::Init() {
    // The coins of a payment fly as children of the money point, a dozen at a time.
    if (PointView* point = GetMoneyPoint())
        point->gameObject().ReserveChildren(point->gameObject().ChildCount() + kCoinsInFlight);
    ShowPrice();
    ShowFill(FillAmount);
    // A pad may be set up again (an area inside another area): it must not react twice to one step.
    _frameOut = OnEnter.Add(this, &BaseMoneyDrawZone::ScaleOut);
    _frameIn = OnExit.Add(this, &BaseMoneyDrawZone::ScaleIn);
}

void BaseMoneyDrawZone::ScaleOut() {
    ScaleFrame(kFrameScale);
}

void BaseMoneyDrawZone::ScaleIn() {
    ScaleFrame(1);
}

void BaseMoneyDrawZone::ScaleFrame(float to) {
    _tween.Kill();
    if (!frame) return;
    _tween = eng::tween::Scale(*frame, to, kFrameTime).SetEase(eng::Ease::OutSine);
}

void BaseMoneyDrawZone::UpdatePrice(int count) {
    const bool wasDue = currentPrice > 0;
    currentPrice -= count;
    ShowPrice();
    PriceChanged();
    if (wasDue && currentPrice <= 0) Open();
}

void BaseMoneyDrawZone::Open() {
    if (fx) {
        // Off the pad first: the pad may hide right after, the burst must still be seen.
        fx->gameObject().SetParent(nullptr);
        if (fxPoint) fx->transform().SetPosition(fxPoint->transform().Position());
        fx->Play();
    }
    ShowPrice();
    ShowFill(0);
    OnTutorialClick.Raise(this);
    OnUpgrade.Raise();
    OnAddPoints.Raise(kPurchasePoints);
}

int BaseMoneyDrawZone::BatchSize(int amount) {
    if (amount < 50) return 1;
    if (amount < 100) return 5;
    if (amount < 500) return 10;
    return 50;
}

void BaseMoneyDrawZone::WorkerEnter(IWorker& worker) {
    OnEnter.Raise();
    worker.PayInto(*this);
    ++_session;
    _paying = true;
    _wallet = worker.Wallet();
    _coins = worker.Coins();
    if (_payRoutine) StopRoutine(_payRoutine);
    _payRoutine = StartRoutine(PayRoutine(worker, _session));
}

void BaseMoneyDrawZone::WorkerExit(IWorker& worker) {
    if (worker.Payee() != this) {
        // Left after another pad was entered: only the frame reacts.
        OnExit.Raise();
        return;
    }
    worker.PaymentLeft(*this);
    OnExit.Raise();
    worker.ExchangeOver();
    EndPayment();
}

void BaseMoneyDrawZone::PaymentTaken() {
    EndPayment();
}

void BaseMoneyDrawZone::EndPayment() {
    _paying = false;
    if (_payRoutine) StopRoutine(_payRoutine);
    _payRoutine = 0;
}

eng::Routine BaseMoneyDrawZone::PayRoutine(IWorker& worker, int session) {
    const int soft = _wallet ? _wallet->GetCurrency(CurrencyType::Soft) : 0;
    const int amount = std::min(currentPrice, soft);
    PointView* target = GetMoneyPoint();

    // Paying starts only once the worker stands still on the pad.
    while (!worker.IsStill()) co_await eng::NextFrame();

    worker.Paying(amount);
    const int batch = BatchSize(amount);
    for (int sent = 0; sent < amount;) {
        const int value = std::min(batch, amount - sent);
        SendCoin(worker, target, value, session);
        sent += value;
        co_await eng::Wait(kCoinInterval);
    }
    worker.ExchangeOver();
}

void BaseMoneyDrawZone::SendCoin(IWorker& worker, PointView* target, int value, int session) {
    if (!_coins || !target) return;
    CollectableItem* coin = _coins->GetItem(ItemType::Money);
    if (!coin) return;
    if (PointView* from = worker.MoneyPoint()) coin->ForceMoveTo(&from->gameObject(), {});
    coin->MoneyMove(
        target, [this, coin, session, value] { CoinArrived(coin, session, value); }, &worker.Body());
}

// A coin pays only if the worker still stands on the pad it was sent to, and only what his balance still
// covers: charged first, then counted.
void BaseMoneyDrawZone::CoinArrived(CollectableItem* coin, int session, int value) {
    if (_coins) _coins->DeSpawn(coin);
    if (!_paying || session != _session || !_wallet) return;
    if (!_wallet->IsEnoughCurrency(CurrencyType::Soft, value)) return;
    _wallet->SpendCurrency(CurrencyType::Soft, value);
    UpdatePrice(value);
}

void BaseMoneyDrawZone::PlaySound(GameSoundType type) {
    if (_soundSystem) _soundSystem->PlaySound(type, &gameObject());
}

void BaseMoneyDrawZone::ShowPrice() {
    if (priceText) priceText->SetText(std::to_string(currentPrice));
}

void BaseMoneyDrawZone::ShowFill(float amount) {
    if (fill) fill->fillAmount = amount;
}

float BaseMoneyDrawZone::PaidShare(int price, int remaining) {
    if (price <= 0) return 0;
    return static_cast<float>(price - remaining) / static_cast<float>(price);
}

void BaseMoneyDrawZone::SetShown(eng::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

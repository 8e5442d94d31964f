/*
 * Connects the worker to the stations whose volumes he enters, and answers their calls for
 * feedback and money. Trigger events are passed to the IWorkerStation on the other collider's
 * object, which can call back through the IWorker side. InitializePlayerComponent must run before
 * the stack and arms respond, since it finds the container and subscribes to its events. At most
 * one payee is remembered at a time.
 */
#include "player/InteractionBehaviour.h"

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/Character.h"
#include "player/CharacterHandsController.h"
#include "player/MoneyPickShow.h"
#include "world/IWorkerStation.h"
#include "world/ItemsPool.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"

void InteractionBehaviour::Describe(eng::TypeBuilder<InteractionBehaviour>& b) {
    b.Field("moneyPickPoint", &InteractionBehaviour::moneyPickPoint)
        .Field("moneyPick", &InteractionBehaviour::moneyPick)
        .Field("character", &InteractionBehaviour::character)
        .Field("squashTarget", &InteractionBehaviour::squashTarget);
}

InteractionBehaviour::~InteractionBehaviour() = default;

void InteractionBehaviour::OnEngineDestroy() {
    // A pad paid into must not keep waiting for a worker who is gone.
    if (_payee) _payee->PaymentTaken();
    _payee = nullptr;
}

void InteractionBehaviour::GetPool(PoolHandler* pool) {
    _itemPool = pool ? pool->GetPool<ItemsPool>() : nullptr;
}

void InteractionBehaviour::InitializePlayerComponent() {
    // The movement component sits beside this one on the worker unless the designer points elsewhere.
    if (!character) character = gameObject().GetComponent<Character>();
    // Squash resets the figure to this scale; a target assigned after this call would be reset to
    // a scale of one instead.
    if (squashTarget) _squashRest = squashTarget->transform().LocalScale();
    _playerContainer = gameObject().GetComponentInChildren<PlayerContainer>(true);
    if (_playerContainer) _playerContainer->Init();
    _characterHandsController = gameObject().GetComponentInChildren<CharacterHandsController>(true);
    // Without a stack nothing here moves the arms, as HandDown and HandsUp are driven by its
    // events.
    if (!_playerContainer) return;
    _handsDown = _playerContainer->OnEmpty.Add(this, &InteractionBehaviour::HandDown);
    _handsUp = _playerContainer->OnAddItem.Add(this, &InteractionBehaviour::HandsUp);
}

void InteractionBehaviour::HandDown(Container*) {
    if (_characterHandsController) _characterHandsController->HandsDown();
}

void InteractionBehaviour::HandsUp(Container*) {
    if (_characterHandsController) _characterHandsController->HandsUp();
}

// ---- The stations ---------------------------------------------------------------------------------------

void InteractionBehaviour::OnTriggerEnter(eng::Collider& other) {
    if (auto* station = other.gameObject().GetComponent<IWorkerStation>()) station->WorkerEnter(*this);
}

void InteractionBehaviour::OnTriggerStay(eng::Collider& other) {
    if (auto* station = other.gameObject().GetComponent<IWorkerStation>()) station->WorkerStay(*this);
}

void InteractionBehaviour::OnTriggerExit(eng::Collider& other) {
    if (auto* station = other.gameObject().GetComponent<IWorkerStation>()) station->WorkerExit(*this);
}

bool InteractionBehaviour::IsStill() const {
    // A worker without a movement component counts as standing still.
    return !character || character->GetSpeed() <= 0;
}

void InteractionBehaviour::Exchanging(int pulses) {
    // Set before the routine starts, since VibrationRoutine tests it right after its first pulse
    // and would otherwise go straight to its closing pulses.
    _comesToInteract = true;
    if (pulses > 0) Squash();
    StartRoutine(VibrationRoutine(pulses));
}

void InteractionBehaviour::Squash() {
    if (!squashTarget) return;
    // From the rest size every time: a squash started over an unfinished one would keep its distortion.
    if (_squash.IsActive()) _squash.Kill();
    squashTarget->transform().SetLocalScale(_squashRest);
    _squash = eng::tween::Squash(*squashTarget, kSquashAmount, kSquashSeconds).SetLink(*squashTarget);
}

void InteractionBehaviour::Paying(int amount) {
    _comesToInteract = true;
    StartRoutine(Fill(amount));
}

void InteractionBehaviour::CountCoinsFrom(const Container& pile) {
    stayed = true;
    // MoneyAdd reads the pile through this pointer at each tick while stayed is true, so the pile
    // must live until StopCountingCoins is called.
    StartRoutine(MoneyAdd(&pile));
}

void InteractionBehaviour::PayInto(IWorkerStation& payee) {
    // A different payee is told before it is replaced; naming the same one again sends nothing.
    if (_payee && _payee != &payee) _payee->PaymentTaken();
    _payee = &payee;
}

void InteractionBehaviour::PaymentLeft(IWorkerStation& payee) {
    // Once pad B has replaced pad A, a late call from A must not clear B.
    if (_payee == &payee) _payee = nullptr;
}

// ---- Money ----------------------------------------------------------------------------------------------

void InteractionBehaviour::AddMoneyUnit(int count) {
    // The counter shows the running total since MoneyAdd last reset it, while the wallet gets each
    // amount alone: coins worth 5 and then 3 show $5 and $8, and add 5 and 3.
    _count += count;
    if (moneyPick) moneyPick->ShowCount(_count);
    if (_currencySystem) _currencySystem->AddCurrency(CurrencyType::Soft, count);
}

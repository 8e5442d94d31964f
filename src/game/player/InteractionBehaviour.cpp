#include "player/IteractionBehaviour.h"

#include <algorithm>

#include "economy/BaseMoneyDrawZone.h"
#include "economy/CurrensySystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"
#include "player/CharacterHandsController.h"
#include "player/MoneyPickShow.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContaineer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"

void IteractionBehaviour::Describe(eng::TypeBuilder<IteractionBehaviour>& b) {
    b.Field("moneyPickPoint", &IteractionBehaviour::moneyPickPoint)
        .Field("moneyPick", &IteractionBehaviour::moneyPick)
        .Field("character", &IteractionBehaviour::character);
}

// Copies carry the designer's values; services and the stack are handed to the copy by its own set-up.
IteractionBehaviour::IteractionBehaviour(const IteractionBehaviour& o)
    : Component(o), moneyPickPoint(o.moneyPickPoint), moneyPick(o.moneyPick), character(o.character) {}

IteractionBehaviour::~IteractionBehaviour() = default;

void IteractionBehaviour::OnEngineDestroy() {
    Unsubscribe();
}

void IteractionBehaviour::GetPool(PoolHandler* pool) {
    _itemPool = pool ? pool->GetPool<ItemsPool>() : nullptr;
}

void IteractionBehaviour::Unsubscribe() {
    if (!_playerContaineer) return;
    _playerContaineer->OnEmpty.Remove(this, &IteractionBehaviour::HandDown);
    _playerContaineer->OnAddItem.Remove(this, &IteractionBehaviour::HandsUp);
}

void IteractionBehaviour::InitializePlayerComponent() {
    Unsubscribe();
    // The movement component sits beside this one on the worker unless the designer points elsewhere.
    if (!character) character = gameObject().GetComponent<Character>();
    _playerContaineer = gameObject().GetComponentInChildren<PlayerContaineer>(true);
    if (_playerContaineer) _playerContaineer->Init();
    _characterHandsController = gameObject().GetComponentInChildren<CharacterHandsController>(true);
    if (!_playerContaineer) return;
    _playerContaineer->OnEmpty.Add(this, &IteractionBehaviour::HandDown);
    _playerContaineer->OnAddItem.Add(this, &IteractionBehaviour::HandsUp);
}

void IteractionBehaviour::HandDown(Container*) {
    if (_characterHandsController) _characterHandsController->HandsDown();
}

void IteractionBehaviour::HandsUp(Container*) {
    if (_characterHandsController) _characterHandsController->HandsUp();
}

// ---- Trigger enter --------------------------------------------------------------------------------------

void IteractionBehaviour::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (auto* pile = o.GetComponent<MoneyContainer>()) {
        EnterMoneyPile(*pile);
    } else if (auto* container = o.GetComponent<Container>()) {
        EnterContainer(*container);
    } else if (auto* zone = o.GetComponent<BaseMoneyDrawZone>()) {
        EnterPricePad(*zone);
    } else if (auto* group = o.GetComponent<UniversalDrawContainer>()) {
        EnterDropGroup(*group);
    }
}

bool IteractionBehaviour::EnterMoneyPile(MoneyContainer& pile) {
    if (!pile.IsAnyItem(ItemType::Money)) return false;
    stayed = true;
    pile.DrawAllMoney(
        moneyPickPoint, [this](int count) { AddMoneyUnit(count); }, &gameObject());
    StartRoutine(MoneyAdd(&pile));
    _comesToInteract = true;
    const NeedItems* coins = pile.Record(ItemType::Money);
    const int n = coins ? coins->Count : 0;
    pile.OnEmpty.Add(this, &IteractionBehaviour::OnEmptyContainer);
    StartRoutine(VibrationRoutine(n));
    return true;
}

bool IteractionBehaviour::CanTakeFrom(const Container& pile) const {
    if (!_playerContaineer || _playerContaineer->IsFull() || pile.IsEmpty()) return false;
    const ItemType carried = _playerContaineer->GetContainerItem();
    return carried == ItemType::None || carried == pile.GetContainerItem();
}

// Only what fits: a drop zone that runs out of places would swallow the rest of the stack.
int IteractionBehaviour::DropCount(const Container& zone) const {
    return std::min(_playerContaineer->GetItemsCount(), zone.FreePointCount());
}

void IteractionBehaviour::EnterContainer(Container& container) {
    switch (container.GetContainerType()) {
        case ContainerType::Production_Logs:
        case ContainerType::Production_Saw:
        case ContainerType::Production_Trash:
        case ContainerType::Production_Paper: {
            auto* pile = dynamic_cast<ProductionContainer*>(&container);
            if (!pile || !CanTakeFrom(container)) return;
            _comesToInteract = true;
            pile->DrawItemsFromProductionContainer(_playerContaineer);
            // Taken once the pick-up has started: its first item is already on its way.
            const int n = std::min(_playerContaineer->FreePointCount(), pile->GetItemsCount());
            StartRoutine(VibrationRoutine(n));
            return;
        }
        case ContainerType::Draw_Saw:
        case ContainerType::Draw_Trash: {
            if (!_playerContaineer || _playerContaineer->IsEmpty()) return;
            auto* zone = dynamic_cast<DrawContainer*>(&container);
            if (!zone) return;
            const int n = DropCount(*zone);
            if (DrawFromContainer(zone)) StartRoutine(VibrationRoutine(n));
            return;
        }
        default:
            // Nothing to exchange here.
            return;
    }
}

void IteractionBehaviour::EnterPricePad(BaseMoneyDrawZone& zone) {
    zone.OnEnter.Raise();
    _drawZone = &zone;
    ++_paySession;
    if (_drawRoutine) StopRoutine(_drawRoutine);
    _drawRoutine = StartRoutine(DrawRoutine(&zone, _paySession));
}

void IteractionBehaviour::EnterDropGroup(UniversalDrawContainer& group) {
    if (!_playerContaineer || _playerContaineer->IsEmpty()) return;
    DrawContainer* zone = group.GetContainer(_playerContaineer->GetContainerItem());
    if (!zone) return;
    const int n = DropCount(*zone);
    if (DrawFromContainer(zone)) StartRoutine(VibrationRoutine(n));
}

bool IteractionBehaviour::DrawFromContainer(DrawContainer* zone) {
    if (!zone || !_playerContaineer) return false;
    if (_playerContaineer->GetContainerItem() != zone->itemsType) return false;
    const int need = DropCount(*zone);
    if (need <= 0) return false;
    _comesToInteract = true;
    _playerContaineer->DrawFromTo(need, zone);
    return true;
}

// ---- Trigger stay ---------------------------------------------------------------------------------------

void IteractionBehaviour::OnTriggerStay(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    auto* container = o.GetComponent<Container>();
    if (!container) return;
    switch (container->GetContainerType()) {
        case ContainerType::Money: {
            // Coins that land while the worker stands here, one per step, once the full collection is over.
            auto* pile = dynamic_cast<MoneyContainer*>(container);
            if (pile && pile->IsAnyItem(ItemType::Money))
                pile->DrawMoney(
                    moneyPickPoint, [this](int count) { AddMoneyUnit(count); }, &gameObject());
            return;
        }
        case ContainerType::Production_Logs:
        case ContainerType::Production_Saw:
        case ContainerType::Production_Paper: {
            auto* pile = dynamic_cast<ProductionContainer*>(container);
            if (pile && CanTakeFrom(*pile)) pile->DrawOnce(_playerContaineer, pile->GetContainerItem());
            return;
        }
        default:
            return;
    }
}

// ---- Trigger exit ---------------------------------------------------------------------------------------

void IteractionBehaviour::OnTriggerExit(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (auto* zone = o.GetComponent<BaseMoneyDrawZone>()) {
        if (zone != _drawZone) {
            // A pad left after another was entered: only its own frame reacts.
            zone->OnExit.Raise();
            return;
        }
        _drawZone = nullptr;
        zone->OnExit.Raise();
        _comesToInteract = false;
        if (_drawRoutine) StopRoutine(_drawRoutine);
        _drawRoutine = 0;
    } else if (o.GetComponent<MoneyContainer>()) {
        stayed = false;
        _comesToInteract = false;
    } else if (o.GetComponent<Container>() || o.GetComponent<UniversalDrawContainer>()) {
        _comesToInteract = false;
    }
}

// ---- Money ----------------------------------------------------------------------------------------------

void IteractionBehaviour::AddMoneyUnit(int count) {
    _count += count;
    if (moneyPick) moneyPick->ShowCount(_count);
    if (_currensySystem) _currensySystem->AddCurrency(CurrencyType::Soft, count);
}

void IteractionBehaviour::OnEmptyContainer(Container* pile) {
    if (pile) pile->OnEmpty.Remove(this, &IteractionBehaviour::OnEmptyContainer);
    _comesToInteract = false;
}

int IteractionBehaviour::BatchSize(int amount) {
    if (amount < 50) return 1;
    if (amount < 100) return 5;
    if (amount < 500) return 10;
    return 50;
}

void IteractionBehaviour::RemoveMoney(int value) {
    if (_currensySystem && _currensySystem->IsEnoughCurrency(CurrencyType::Soft, value))
        _currensySystem->SpendCurrency(CurrencyType::Soft, value);
}

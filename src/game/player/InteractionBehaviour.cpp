#include "player/InteractionBehaviour.h"

#include <algorithm>

#include "economy/CurrencySystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"
#include "player/CharacterHandsController.h"
#include "player/MoneyPickShow.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"
#include "zones/BaseMoneyDrawZone.h"

void InteractionBehaviour::Describe(eng::TypeBuilder<InteractionBehaviour>& b) {
    b.Field("moneyPickPoint", &InteractionBehaviour::moneyPickPoint)
        .Field("moneyPick", &InteractionBehaviour::moneyPick)
        .Field("character", &InteractionBehaviour::character);
}

// Copies carry the designer's values; services and the stack are handed to the copy by its own set-up.
InteractionBehaviour::InteractionBehaviour(const InteractionBehaviour& o)
    : Component(o), moneyPickPoint(o.moneyPickPoint), moneyPick(o.moneyPick), character(o.character) {}

InteractionBehaviour::~InteractionBehaviour() = default;

void InteractionBehaviour::OnEngineDestroy() {
    Unsubscribe();
}

void InteractionBehaviour::GetPool(PoolHandler* pool) {
    _itemPool = pool ? pool->GetPool<ItemsPool>() : nullptr;
}

void InteractionBehaviour::Unsubscribe() {
    if (!_playerContainer) return;
    _playerContainer->OnEmpty.Remove(this, &InteractionBehaviour::HandDown);
    _playerContainer->OnAddItem.Remove(this, &InteractionBehaviour::HandsUp);
}

void InteractionBehaviour::InitializePlayerComponent() {
    Unsubscribe();
    // The movement component sits beside this one on the worker unless the designer points elsewhere.
    if (!character) character = gameObject().GetComponent<Character>();
    _playerContainer = gameObject().GetComponentInChildren<PlayerContainer>(true);
    if (_playerContainer) _playerContainer->Init();
    _characterHandsController = gameObject().GetComponentInChildren<CharacterHandsController>(true);
    if (!_playerContainer) return;
    _playerContainer->OnEmpty.Add(this, &InteractionBehaviour::HandDown);
    _playerContainer->OnAddItem.Add(this, &InteractionBehaviour::HandsUp);
}

void InteractionBehaviour::HandDown(Container*) {
    if (_characterHandsController) _characterHandsController->HandsDown();
}

void InteractionBehaviour::HandsUp(Container*) {
    if (_characterHandsController) _characterHandsController->HandsUp();
}

// ---- Trigger enter --------------------------------------------------------------------------------------

void InteractionBehaviour::OnTriggerEnter(eng::Collider& other) {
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

bool InteractionBehaviour::EnterMoneyPile(MoneyContainer& pile) {
    if (!pile.IsAnyItem(ItemType::Money)) return false;
    stayed = true;
    pile.DrawAllMoney(
        moneyPickPoint, [this](int count) { AddMoneyUnit(count); }, &gameObject());
    StartRoutine(MoneyAdd(&pile));
    _comesToInteract = true;
    const NeedItems* coins = pile.Record(ItemType::Money);
    const int n = coins ? coins->Count : 0;
    pile.OnEmpty.Add(this, &InteractionBehaviour::OnEmptyContainer);
    StartRoutine(VibrationRoutine(n));
    return true;
}

bool InteractionBehaviour::CanTakeFrom(const Container& pile) const {
    if (!_playerContainer || _playerContainer->IsFull() || pile.IsEmpty()) return false;
    const ItemType carried = _playerContainer->GetContainerItem();
    return carried == ItemType::None || carried == pile.GetContainerItem();
}

// Only what fits: a drop zone that runs out of places would swallow the rest of the stack.
int InteractionBehaviour::DropCount(const Container& zone) const {
    return std::min(_playerContainer->GetItemsCount(), zone.FreePointCount());
}

void InteractionBehaviour::EnterContainer(Container& container) {
    switch (container.GetContainerType()) {
        case ContainerType::Production_Logs:
        case ContainerType::Production_Saw:
        case ContainerType::Production_Trash:
        case ContainerType::Production_Paper: {
            auto* pile = dynamic_cast<ProductionContainer*>(&container);
            if (!pile || !CanTakeFrom(container)) return;
            _comesToInteract = true;
            pile->DrawItemsFromProductionContainer(_playerContainer);
            // Taken once the pick-up has started: its first item is already on its way.
            const int n = std::min(_playerContainer->FreePointCount(), pile->GetItemsCount());
            StartRoutine(VibrationRoutine(n));
            return;
        }
        case ContainerType::Draw_Saw:
        case ContainerType::Draw_Trash: {
            if (!_playerContainer || _playerContainer->IsEmpty()) return;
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

void InteractionBehaviour::EnterPricePad(BaseMoneyDrawZone& zone) {
    zone.OnEnter.Raise();
    _drawZone = &zone;
    ++_paySession;
    if (_drawRoutine) StopRoutine(_drawRoutine);
    _drawRoutine = StartRoutine(DrawRoutine(&zone, _paySession));
}

void InteractionBehaviour::EnterDropGroup(UniversalDrawContainer& group) {
    if (!_playerContainer || _playerContainer->IsEmpty()) return;
    DrawContainer* zone = group.GetContainer(_playerContainer->GetContainerItem());
    if (!zone) return;
    const int n = DropCount(*zone);
    if (DrawFromContainer(zone)) StartRoutine(VibrationRoutine(n));
}

bool InteractionBehaviour::DrawFromContainer(DrawContainer* zone) {
    if (!zone || !_playerContainer) return false;
    if (_playerContainer->GetContainerItem() != zone->itemsType) return false;
    const int need = DropCount(*zone);
    if (need <= 0) return false;
    _comesToInteract = true;
    _playerContainer->DrawFromTo(need, zone);
    return true;
}

// ---- Trigger stay ---------------------------------------------------------------------------------------

void InteractionBehaviour::OnTriggerStay(eng::Collider& other) {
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
            if (pile && CanTakeFrom(*pile)) pile->DrawOnce(_playerContainer, pile->GetContainerItem());
            return;
        }
        default:
            return;
    }
}

// ---- Trigger exit ---------------------------------------------------------------------------------------

void InteractionBehaviour::OnTriggerExit(eng::Collider& other) {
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

void InteractionBehaviour::AddMoneyUnit(int count) {
    _count += count;
    if (moneyPick) moneyPick->ShowCount(_count);
    if (_currencySystem) _currencySystem->AddCurrency(CurrencyType::Soft, count);
}

void InteractionBehaviour::OnEmptyContainer(Container* pile) {
    if (pile) pile->OnEmpty.Remove(this, &InteractionBehaviour::OnEmptyContainer);
    _comesToInteract = false;
}

int InteractionBehaviour::BatchSize(int amount) {
    if (amount < 50) return 1;
    if (amount < 100) return 5;
    if (amount < 500) return 10;
    return 50;
}

void InteractionBehaviour::RemoveMoney(int value) {
    if (_currencySystem && _currencySystem->IsEnoughCurrency(CurrencyType::Soft, value))
        _currencySystem->SpendCurrency(CurrencyType::Soft, value);
}

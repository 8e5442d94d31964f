#include "Sight.h"

#include "PlayerView.h"
#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/Character.h"
#include "player/InteractionBehaviour.h"
#include "production/CarCashRegister.h"
#include "production/CashRegister.h"
#include "world/CollisionListener.h"
#include "world/DrawContainer.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContainer.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/BoostPlacer.h"

namespace {
bool IsOutputPile(ContainerType type) {
    return type == ContainerType::Production_Logs || type == ContainerType::Production_Saw ||
           type == ContainerType::Production_Trash || type == ContainerType::Production_Paper;
}
}  // namespace

int Sight::CheapestPrice() const {
    int cheapest = -1;
    for (const Pad& p : pads)
        if (cheapest < 0 || p.price < cheapest) cheapest = p.price;
    return cheapest;
}

Sight Look(eng::Engine& engine, eng::Scene& scene) {
    Sight s;
    s.balance = view::Balance(engine);
    s.level = view::Level(engine);
    Character* worker = view::Worker(scene);
    if (worker) {
        s.worker = view::Ground(worker->gameObject());
        if (auto* hands = worker->gameObject().GetComponentInChildren<InteractionBehaviour>(false))
            if (PlayerContainer* stack = hands->GetPlayerContainer()) {
                s.carried = view::Held(*stack);
                s.carrying = s.carried > 0 ? stack->GetContainerItem() : ItemType::None;
                s.capacity = static_cast<int>(stack->GetAvailablePoints().size());
            }
    }
    for (BaseMoneyDrawZone* pad : scene.FindAll<BaseMoneyDrawZone>(false))
        if (pad->IsActiveAndEnabled() && pad->currentPrice > 0)
            s.pads.push_back({pad, view::Ground(pad->gameObject()), pad->currentPrice});
    for (BoostPlacer* boost : scene.FindAll<BoostPlacer>(false))
        if (boost->IsActiveAndEnabled() && !boost->WindowOpen())
            s.boosts.push_back({boost, view::Ground(boost->gameObject())});
    for (ProductionContainer* pile : scene.FindAll<ProductionContainer>(false))
        if (IsOutputPile(pile->GetContainerType()) && pile->IsOpened && view::Held(*pile) > 0)
            s.piles.push_back({pile, view::Ground(pile->gameObject()), pile->GetContainerItem(),
                               view::Held(*pile),
                               pile->GetContainerType() == ContainerType::Production_Trash});
    for (DrawContainer* zone : scene.FindAll<DrawContainer>(false)) {
        const ContainerType type = zone->GetContainerType();
        const bool machine = type == ContainerType::Draw_Saw || type == ContainerType::Draw_Trash;
        const bool shelf = zone->gameObject().Parent() &&
                           zone->gameObject().Parent()->GetComponent<UniversalDrawContainer>() != nullptr;
        if (!machine && !shelf) continue;
        s.drops.push_back({zone, &zone->gameObject(), view::Ground(zone->gameObject()), zone->itemsType,
                           zone->FreePointCount(), view::Held(*zone), machine});
    }
    // A car's order shows over it: one line a kind, each with what is still wanted.
    for (CarCashRegister* till : scene.FindAll<CarCashRegister>(false)) {
        if (!till->IsOpened || !till->_listener || !till->_taskItem) continue;
        eng::GameObject* zone = &till->_listener->gameObject();
        for (const auto& line : till->_taskItem->Tasks)
            if (line && line->ItemsCount > 0)
                s.drops.push_back(
                    {nullptr, zone, view::Ground(*zone), line->ItemType, line->ItemsCount, 0, false, true});
    }
    for (MoneyContainer* pile : scene.FindAll<MoneyContainer>(false))
        if (int coins = view::Held(*pile); coins > 0)
            s.money.push_back({pile, view::Ground(pile->gameObject()), coins});
    for (CashRegister* till : scene.FindAll<CashRegister>(false)) {
        if (!till->IsOpened || !till->_listener) continue;
        Sight::Till t{&till->_listener->gameObject(),
                      till,
                      view::Ground(till->_listener->gameObject()),
                      ItemType::None,
                      0,
                      till->_hasCashier};
        if (till->_taskItem && till->_taskItem->ItemsCount > 0) {
            t.wanted = till->_taskItem->ItemType;
            if (DrawContainer* shelf = till->ShelfFor(t.wanted)) t.stock = view::Held(*shelf);
        }
        s.tills.push_back(t);
    }
    return s;
}

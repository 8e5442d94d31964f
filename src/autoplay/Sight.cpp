/*
 * Gathers a snapshot of the scene in one recursive walk, sorting each component by a cached bit
 * mask and handing it to the See function for its kind. Each See function applies its own test of
 * what is worth listing and appends to the Sight. Car registers, tills and helpers are set aside
 * in SightKinds during the walk and handled after it, in that order. The result holds raw pointers
 * into the scene, so it is good only while those objects live.
 */
#include "Sight.h"

#include "PlayerView.h"
#include "ai/HelperBehaviour.h"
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
#include "world/HelperContainer.h"
#include "world/MoneyContainer.h"
#include "world/PlayerContainer.h"
#include "world/ProductionContainer.h"
#include "world/UniversalDrawContainer.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/BoostPlacer.h"

namespace {
// Only these types are piles to fetch from; SeePile drops a ProductionContainer of another type.
bool IsOutputPile(ContainerType type) {
    return type == ContainerType::Production_Logs || type == ContainerType::Production_Saw ||
           type == ContainerType::Production_Trash || type == ContainerType::Production_Paper;
}
}  // namespace

// Sets a bit for every kind the casts accept, so one type can carry several: a component that is
// both Pile and Money gives 4 | 32 = 36. The answer must depend on the type alone, never on the
// state of the instance, because it is kept for the whole type. A new kind needs its bit, its cast
// here and its branch in Walk.
std::uint8_t SightKinds::Classify(const eng::Component& component) {
    std::uint8_t kinds = 0;
    if (dynamic_cast<const BaseMoneyDrawZone*>(&component)) kinds |= Pad;
    if (dynamic_cast<const BoostPlacer*>(&component)) kinds |= Boost;
    if (dynamic_cast<const ProductionContainer*>(&component)) kinds |= Pile;
    if (dynamic_cast<const DrawContainer*>(&component)) kinds |= Drop;
    if (dynamic_cast<const CarCashRegister*>(&component)) kinds |= CarTill;
    if (dynamic_cast<const MoneyContainer*>(&component)) kinds |= Money;
    if (dynamic_cast<const CashRegister*>(&component)) kinds |= Till;
    if (dynamic_cast<const HelperBehaviour*>(&component)) kinds |= Helper;
    return kinds;
}

namespace {

void SeePad(Sight& s, BaseMoneyDrawZone* pad) {
    // A price of zero or less leaves the pad out, so listed pads have something to pay.
    if (pad->IsActiveAndEnabled() && pad->currentPrice > 0)
        s.pads.push_back({pad, view::Ground(pad->gameObject()), pad->currentPrice});
}

void SeeBoost(Sight& s, BoostPlacer* boost) {
    if (boost->IsActiveAndEnabled() && !boost->WindowOpen())
        s.boosts.push_back({boost, view::Ground(boost->gameObject())});
}

void SeePile(Sight& s, ProductionContainer* pile) {
    if (IsOutputPile(pile->GetContainerType()) && pile->IsOpened && view::Held(*pile) > 0)
        s.piles.push_back({pile, view::Ground(pile->gameObject()), pile->GetContainerItem(),
                           view::Held(*pile), pile->GetContainerType() == ContainerType::Production_Trash});
}

void SeeDrop(Sight& s, DrawContainer* zone) {
    const ContainerType type = zone->GetContainerType();
    const bool machine = type == ContainerType::Draw_Saw || type == ContainerType::Draw_Trash;
    // The parent is tested first since a root object has none. A zone counts as a shelf only when
    // its direct parent carries the UniversalDrawContainer; a zone that is neither machine nor
    // shelf is not listed.
    const bool shelf = zone->gameObject().Parent() &&
                       zone->gameObject().Parent()->GetComponent<UniversalDrawContainer>() != nullptr;
    if (!machine && !shelf) return;
    s.drops.push_back({zone, &zone->gameObject(), view::Ground(zone->gameObject()), zone->itemsType,
                       zone->FreePointCount(), view::Held(*zone), machine});
}

// A car's order shows over it: one line a kind, each with what is still wanted.
void SeeCarTill(Sight& s, CarCashRegister* till) {
    // The listener gives the place to stand and the task item gives the order, so without either
    // there is nothing to list. Lines already filled, with a count of zero, are skipped below.
    if (!till->IsOpened || !till->_listener || !till->_taskItem) return;
    eng::GameObject* zone = &till->_listener->gameObject();
    for (const auto& line : till->_taskItem->Tasks)
        if (line && line->ItemsCount > 0)
            s.drops.push_back(
                {nullptr, zone, view::Ground(*zone), line->ItemType, line->ItemsCount, 0, false, true});
}

// A helper walking a job carries its load, or goes to fetch one, for the drop the job names: a player
// sees it coming.
void SeeHelper(Sight& s, HelperBehaviour* helper) {
    // Needs the finished list of drops, since a helper may come before its target in the
    // hierarchy. Car lines have a null zone and so never match a target.
    DrawContainer* target = helper->GetDrawContainer();
    if (!target || helper->GetState() != HelperState::Working) return;
    const int held = helper->GetHelperContainer() ? view::Held(*helper->GetHelperContainer()) : 0;
    // Loads add up over helpers: one holding 3 and one empty-handed with a capacity of 5 promise 8
    // to the same drop. The sum is not limited to the drop's room.
    for (auto& d : s.drops)
        if (d.zone == target) d.promised += held > 0 ? held : helper->GetCapacity();
}

void SeeMoney(Sight& s, MoneyContainer* pile) {
    if (int coins = view::Held(*pile); coins > 0)
        s.money.push_back({pile, view::Ground(pile->gameObject()), coins});
}

void SeeTill(Sight& s, CashRegister* till) {
    if (!till->IsOpened || !till->_listener) return;
    Sight::Till t{&till->_listener->gameObject(),
                  till,
                  view::Ground(till->_listener->gameObject()),
                  ItemType::None,
                  0,
                  till->_hasCashier};
    // With no open order the till is still listed, with wanted None and stock 0. Stock also stays
    // 0 when there is no shelf for the wanted kind.
    if (till->_taskItem && till->_taskItem->ItemsCount > 0) {
        t.wanted = till->_taskItem->ItemType;
        if (DrawContainer* shelf = till->ShelfFor(t.wanted)) t.stock = view::Held(*shelf);
    }
    s.tills.push_back(t);
}

// One walk over the shown objects in hierarchy order; each list keeps the order a search for its kind
// alone would give. Car orders follow every drop zone and tills come last, so those wait in the scratch.
void Walk(Sight& s, SightKinds& kinds, const eng::GameObject& object) {
    // Returning here skips the whole subtree, as children of an inactive object are not shown
    // either.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        eng::Component* component = c.get();
        // Most of the saving is here: a component with no bit set costs one table lookup and no
        // cast. The branches below are separate ifs, not a chain, because several bits may be set.
        const std::uint8_t kind = kinds.Of(*component);
        if (!kind) continue;
        if (kind & SightKinds::Pad) SeePad(s, dynamic_cast<BaseMoneyDrawZone*>(component));
        if (kind & SightKinds::Boost) SeeBoost(s, dynamic_cast<BoostPlacer*>(component));
        if (kind & SightKinds::Pile) SeePile(s, dynamic_cast<ProductionContainer*>(component));
        if (kind & SightKinds::Drop) SeeDrop(s, dynamic_cast<DrawContainer*>(component));
        if (kind & SightKinds::CarTill) kinds.carTills.push_back(component);
        if (kind & SightKinds::Money) SeeMoney(s, dynamic_cast<MoneyContainer*>(component));
        if (kind & SightKinds::Till) kinds.tills.push_back(component);
        if (kind & SightKinds::Helper) kinds.helpers.push_back(component);
    }
    for (const auto& child : object.Children()) Walk(s, kinds, *child);
}

}  // namespace

Sight Look(eng::Engine& engine, eng::Scene& scene, SightKinds& kinds, Character* worker,
           const InteractionBehaviour* hands) {
    Sight s;
    s.balance = view::Balance(engine);
    s.level = view::Level(engine);
    if (worker) s.worker = view::Ground(worker->gameObject());
    // Without hands or a stack, carried and capacity stay 0 and carrying stays None.
    if (PlayerContainer* stack = hands ? hands->GetPlayerContainer() : nullptr) {
        s.carried = view::Held(*stack);
        // The kind is asked for only when something is held, so an empty stack reads as None.
        s.carrying = s.carried > 0 ? stack->GetContainerItem() : ItemType::None;
        s.capacity = static_cast<int>(stack->GetAvailablePoints().size());
    }
    // Emptied before each walk, or pointers from the last look would be visited again, perhaps
    // after their objects are gone. Clearing keeps the vectors' room for reuse.
    kinds.carTills.clear();
    kinds.tills.clear();
    kinds.helpers.clear();
    for (const auto& root : scene.Roots()) Walk(s, kinds, *root);
    for (eng::Component* till : kinds.carTills) SeeCarTill(s, dynamic_cast<CarCashRegister*>(till));
    for (eng::Component* till : kinds.tills) SeeTill(s, dynamic_cast<CashRegister*>(till));
    // Must follow the walk, as it adds to drops the walk has listed.
    for (eng::Component* helper : kinds.helpers) SeeHelper(s, dynamic_cast<HelperBehaviour*>(helper));
    return s;
}

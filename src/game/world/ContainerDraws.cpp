// The draws of a container: items handed to another container with a fixed rhythm, orders served, items
// consumed at a point, and the instant clear and re-stack.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/PointView.h"

namespace {
// Pause after each handed item in the plain and callback draws: ten items mean ten pauses, 0.6 in
// total.
constexpr float kDrawInterval = 0.06f;
constexpr float kOrderInterval = 0.1f;
constexpr float kOrderSettle = 0.3f;
}  // namespace

// The guard goes up before the routine is started, so a release made inside the routine cannot be
// overwritten afterwards. When no record holds items, or the routine is refused, nothing else
// would lower it, so it is lowered here.
void Container::DrawFromTo(int need, Container* playerContainer) {
    if (_drawed) return;
    _drawed = true;
    NeedItems* record = FirstRecordWithItems();
    if (!record || !StartRoutine(DrawRoutine(need, playerContainer, record))) _drawed = false;
}

// Same guard as the untyped draw, but the record is found by kind and may be empty. The routine
// then moves nothing and still goes through its closing events and save.
void Container::DrawFromTo(int need, Container* playerContainer, ItemType type) {
    if (_drawed) return;
    _drawed = true;
    NeedItems* record = Record(type);
    if (!record || !StartRoutine(DrawRoutine(need, playerContainer, record))) _drawed = false;
}

// Moves one item per turn from the back of the list, with a pause after each. Both `record` and
// `container` are held across the pauses, so they have to stay alive and in place until the
// routine ends.
eng::Routine Container::DrawRoutine(int need, Container* container, NeedItems* record) {
    if (!container) {
        // A caller's mistake; the guard is released so the container is not locked for good.
        eng::Log::Error("argument is null: container");
        _drawed = false;
        co_return;
    }
    int moved = 0;
    for (int i = 0; i < need; ++i) {
        // Checked anew each turn because the list can change during a pause. With need 5 and 3
        // items, three turns move and wait, and the last two pass without waiting unless items
        // have arrived by then.
        if (record->items.empty()) continue;
        CollectableItem* item = record->items.back();
        container->TryMoveToContainer(item, {}, 0, 1);
        record->items.pop_back();
        --record->Count;
        // List and Count are brought in step before this call, so a save made here does not
        // include the item just handed over.
        SaveIfKept();
        ++moved;
        // The event carries the turn index, which climbs 0, 1, 2 as the draw goes on.
        OnAddSoundEvent.Raise(static_cast<float>(i), &gameObject());
        co_await eng::Wait(kDrawInterval);
    }
    const bool player = containerType == ContainerType::Player;
    // Raised once for the whole draw rather than per item, and not at all when nothing moved.
    if (moved > 0) OnRemoveItem.Raise();
    if (player) OnTutorialRemoveAction.Raise(this);
    // Two levels of empty: the tutorial event concerns this one record, while OnEmpty waits until
    // the container's total count is 0.
    if (record->items.empty()) {
        if (player) OnTutorialEmptyAction.Raise(this);
        if (GetItemsCount() == 0) OnEmpty.Raise(this);
    }
    Save();
    // Lowered last, so a listener of the events above that asks for another guarded draw is turned
    // away.
    _drawed = false;
}

// Does not use the `_drawed` guard, so it can run beside another draw. With no record holding
// items it returns at once and neither callback is called.
void Container::DrawFromToWithCallback(int need, Container* playerContainer, Action<> callback,
                                       Action<> onAll) {
    NeedItems* record = FirstRecordWithItems();
    if (!record) return;
    StartRoutine(
        DrawWithCallbackRoutine(need, playerContainer, record, std::move(callback), std::move(onAll)));
}

// Same rhythm as DrawRoutine, but progress is told through the callbacks; the removal, tutorial
// and empty events are not raised here.
eng::Routine Container::DrawWithCallbackRoutine(int need, Container* container, NeedItems* record,
                                                Action<> callback, Action<> onAll) {
    if (!container) {
        eng::Log::Error("argument is null: container");
        co_return;
    }
    for (int i = 0; i < need; ++i) {
        if (record->items.empty()) continue;
        CollectableItem* item = record->items.back();
        container->TryMoveToContainer(item, {}, 0, 1);
        record->items.pop_back();
        --record->Count;
        SaveIfKept();
        OnAddSoundEvent.Raise(static_cast<float>(i), &gameObject());
        if (callback) callback();
        co_await eng::Wait(kDrawInterval);
    }
    // Runs once after the last turn, even if fewer than `need` items were there to move. It comes
    // before Save, so changes it makes to this container are in place by then.
    if (onAll) onAll();
    Save();
}

void Container::DrawFromContainer(const std::vector<NeedItems>& feedItm, Container* container,
                                  Action<NeedItems> callback) {
    StartRoutine(OrderDrawRoutine(feedItm, container, std::move(callback)));
}

// Serves a single entry of the order per call: the first one with a nonzero count whose kind is in
// stock. Later entries are left for another call.
eng::Routine Container::OrderDrawRoutine(const std::vector<NeedItems>& feedItm, Container* container,
                                         Action<NeedItems> callback) {
    // The first wanted kind that this container holds objects of.
    NeedItems* record = nullptr;
    int wanted = 0;
    for (const NeedItems& entry : feedItm) {
        if (entry.Count == 0) continue;
        NeedItems* held = Record(entry.ItemType);
        if (held && !held->items.empty()) {
            record = held;
            wanted = entry.Count;
            break;
        }
    }
    if (record && container) {
        const ItemType kind = record->ItemType;
        // Capped by stock: 5 held and 3 wanted gives 3 moves, 2 held and 3 wanted gives 2.
        const int need = std::min(static_cast<int>(record->items.size()), wanted);
        int moved = 0;
        for (int k = 0; k < need; ++k) {
            if (record->items.empty()) continue;
            CollectableItem* item = record->items.back();
            container->TryMoveToContainer(item, {}, 0, 1);
            --record->Count;
            record->items.pop_back();
            SaveIfKept();
            ++moved;
            co_await eng::Wait(kOrderInterval);
        }
        // Reports what really moved, not what was asked. For three items the callback comes after
        // 3 x 0.1 plus the settling 0.3, so 0.6 of waiting. If no entry matched or the container
        // is null, it is not called.
        NeedItems served;
        served.ItemType = kind;
        served.Count = moved;
        co_await eng::Wait(kOrderSettle);
        if (callback) callback(std::move(served));
    }
    if (!feedItm.empty()) OnRemoveItem.Raise();
    if (GetItemsCount() == 0) OnEmpty.Raise(this);
    Save();
}

// Sends the last item of the kind to a point outside the container. The record keeps the item
// during the flight; LandAtPoint takes it out on arrival.
void Container::DrawToPoint(ItemType itemType, PointView* pointView, Action<> callback) {
    NeedItems* record = Record(itemType);
    if (!record || record->items.empty() || !pointView) return;
    CollectableItem* item = record->items.back();
    OnTutorialEmptyAction.Raise(this);
    // The first flight parks its callback in the member. A draw that starts while that one is
    // still flying carries its callback in its own closure instead, so the parked one is not
    // replaced.
    if (!_pointDrawItem) {
        _pointDrawItem = item;
        _pointDrawDone = std::move(callback);
        item->MoveToFreePoint(
            pointView,
            [this, item] {
                // The callback is moved out and the slot cleared before anything else runs, so an
                // OnEmpty listener or `done` itself can start a new draw through the slot.
                Action<> done = std::move(_pointDrawDone);
                _pointDrawItem = nullptr;
                LandAtPoint(item);
                if (done) done();
            },
            0, &pointView->gameObject());
        return;
    }
    item->MoveToFreePoint(
        pointView,
        [this, item, cb = std::move(callback)] {
            LandAtPoint(item);
            if (cb) cb();
        },
        0, &pointView->gameObject());
}

// Settles the books for an item that reached its point: count, list, empty event, pool, save. The
// kind is read from the item before it goes back to the pool.
void Container::LandAtPoint(CollectableItem* item) {
    if (NeedItems* r = Record(item->ItemConfig().ItemType)) {
        --r->Count;
        if (auto it = std::find(r->items.begin(), r->items.end(), item); it != r->items.end())
            r->items.erase(it);
        if (r->items.empty()) OnEmpty.Raise(this);
    }
    ReturnToPool(item);
    Save();
}

// Points are freed and counts zeroed even when GetItems gives no list. Items go back without
// flying, and no event is raised or save made in this method itself.
void Container::DeSpawnAllItems() {
    std::vector<CollectableItem*>* items = GetItems();
    for (PointView* p : containerPoints)
        if (p) p->FreePoint();
    for (NeedItems& r : Items) r.Count = 0;
    if (!items) return;
    for (CollectableItem* item : *items) ReturnToPool(item);
    items->clear();
}

// Gathers the items record by record, in the order of Items, so after the move each kind stands in
// one run along the points.
void Container::Reshuffle() {
    std::vector<CollectableItem*>& all = _reshuffled;
    all.clear();
    for (NeedItems& r : Items) all.insert(all.end(), r.items.begin(), r.items.end());
    // Points are freed before the first item is sent, since the new order can put an item on a
    // place another one held.
    for (PointView* p : containerPoints)
        if (p) p->FreePoint();
    // Stops at the shorter of the two lists. Item k goes to point k with a value growing by 0.02
    // per item, so the eleventh gets 0.2.
    for (std::size_t k = 0; k < all.size() && k < containerPoints.size(); ++k) {
        PointView* p = containerPoints[k];
        if (p) all[k]->MoveToFreePoint(p, {}, static_cast<float>(k) * 0.02f, &p->gameObject());
    }
}

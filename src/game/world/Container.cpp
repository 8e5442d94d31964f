/*
 * Keeps a row of places in step with per-kind records of landed and flying items. GetPool has to
 * run before Init, which builds the save key and the records, brings saved items back and, unless
 * the type is AI, hooks the capacity sign to the full and remove events. An animated arrival
 * claims its place and raises inFlight at departure, and Arrived turns that into a count on
 * landing; an instant arrival does it all in one call. Free places come from the points and
 * contents from the records, so the two differ while items fly.
 */
#include "world/Container.h"

#include <string>

#include "common/GameSession.h"
#include "common/ITutorialTarget.h"
#include "common/Random.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "world/CapacityVisualizerPool.h"
#include "world/CollectableItem.h"
#include "world/ICapacitySign.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"

namespace {
// The worker's stack and the loads of characters start every scene empty.
bool LoadsSavedContents(ContainerType type) {
    // Player and Helper containers still write their counts, since IsSaved leaves out only AI;
    // Init just does not read them back.
    return type != ContainerType::Player && type != ContainerType::AI && type != ContainerType::Helper;
}
}  // namespace

void Container::Describe(eng::TypeBuilder<Container>& b) {
    b.Field("containerPoints", &Container::containerPoints)
        .Field("containerType", &Container::containerType)
        .Field("num", &Container::num)
        .Range(0, 1000000)
        .Field("itemsCheck", &Container::itemsCheck);
}

void Container::GetPool(PoolHandler* pool) {
    _poolHandler = pool;
    _itemsPool = pool ? pool->GetPool<::ItemsPool>() : nullptr;
}

void Container::Init() {
    // Two containers of one type with the same num would share this key and overwrite each other's
    // counts.
    Key = std::string(ToString(containerType)) + std::to_string(num);
    // Items land as children of the places and in their kind's list: room for them now, not in play. A place
    // holds its item and one more: an item that finds the container full still flies onto a held place
    // before it goes.
    for (PointView* p : containerPoints)
        if (p) {
            // Every place starts open; a derived Init that limits capacity has to close places
            // after this one has run.
            p->SetAvailable(true);
            p->gameObject().ReserveChildren(p->gameObject().ChildCount() + 2);
        }

    Items.clear();
    // Record and GetItems hand out pointers into this vector, so it must not grow once Init has
    // filled it.
    Items.reserve(std::size(kCountedItemTypes));
    _saveKeys.clear();
    const bool load = LoadsSavedContents(containerType);
    // Whatever the file says, a saved count never brings more items than the container holds.
    int room = MostItems();
    for (ItemType kind : kCountedItemTypes) {
        NeedItems& record = Items.emplace_back();
        record.ItemType = kind;
        // The qualified call skips any override of MostItems, so the reserve follows the number of
        // real places.
        record.items.reserve(static_cast<std::size_t>(Container::MostItems()));
        _saveKeys.push_back(GameSave::Of(*this).ResourceKey(Key, kind));
        if (load) record.Count = GameSave::Of(*this).LoadResourcesInContainer(record, Key, room);
        // With 10 places, 7 items loaded for one kind leave a limit of 3 for the next.
        room -= record.Count;
        // The saved items reappear at once on the first free places, silently.
        for (int c = 0; c < record.Count && _itemsPool; ++c) {
            CollectableItem* item = _itemsPool->GetItem(kind);
            if (!item) break;
            PointView* point = nullptr;
            for (PointView* p : containerPoints)
                if (p && p->IsFree()) {
                    point = p;
                    break;
                }
            if (point) item->ForceMoveToPoint(point, {}, &point->gameObject());
            record.items.push_back(item);
        }
    }
    _tutorialTarget = gameObject().GetComponent<ITutorialTarget>();
    // A character's load stops here, so _visualizer stays null and neither sign handler is
    // connected.
    if (containerType == ContainerType::AI) return;

    if (_poolHandler)
        if (auto* signs = _poolHandler->GetPool<CapacityVisualizerPool>()) {
            // The cast gives null when the pooled object is no capacity sign, and both handlers
            // check for that.
            _visualizer = dynamic_cast<ICapacitySign*>(signs->GetItem());
            if (_visualizer) _visualizer->SetTarget(&gameObject());
        }
    _showFull = OnFull.Add(this, &Container::ShowFull);
    _hideFull = OnRemoveItem.Add(this, &Container::HideFull);
}

int Container::MostItems() const {
    int places = 0;
    // Counts closed places as well, because a later upgrade may open them.
    for (const PointView* p : containerPoints) places += p != nullptr;
    return places;
}

void Container::ShowFull() {
    if (!_visualizer || IsDropZone(containerType)) return;
    // Full means every place that is open holds an item: those places are the capacity.
    int places = 0;
    for (const PointView* p : containerPoints) places += p && p->IsAvailable();
    // GetItemsCount covers one kind, so a container with mixed contents shows the number of its
    // first kind that has any.
    _visualizer->ShowCount(GetItemsCount(), places);
    _visualizer->Show();
}

void Container::HideFull() {
    if (_visualizer) _visualizer->Hide();
}

PointView* Container::GetFreePoint() const {
    // List order is stacking order, so a stack fills from the bottom. IsFull relies on the null
    // returned when no place qualifies.
    for (PointView* p : containerPoints)
        if (p && p->IsFree() && p->IsAvailable()) return p;
    return nullptr;
}

std::vector<PointView*> Container::GetFreePoints() const {
    std::vector<PointView*> out;
    for (PointView* p : containerPoints)
        if (p && p->IsFree() && p->IsAvailable()) out.push_back(p);
    // This is a snapshot that reserves nothing; a place in it can be claimed before the caller
    // uses it.
    return out;
}

int Container::FreePointCount() const {
    int n = 0;
    for (PointView* p : containerPoints)
        if (p && p->IsFree() && p->IsAvailable()) ++n;
    return n;
}

std::vector<PointView*> Container::GetAvailablePoints() const {
    std::vector<PointView*> out;
    for (PointView* p : containerPoints)
        if (p && p->IsAvailable()) out.push_back(p);
    return out;
}

std::vector<PointView*> Container::GetBusyPoints() const {
    std::vector<PointView*> out;
    for (PointView* p : containerPoints)
        if (p && !p->IsFree()) out.push_back(p);
    return out;
}

int Container::GetItemsCount() const {
    for (const NeedItems& r : Items)
        if (r.Count > 0) return r.Count;
    return 0;
}

std::vector<CollectableItem*>* Container::GetItems() {
    for (NeedItems& r : Items)
        if (r.Count > 0) return &r.items;
    // The list returned above is the live one: it changes as items land, so a caller that adds or
    // removes items while looping over it must take care.
    return nullptr;
}

std::vector<CollectableItem*>* Container::GetItems(ItemType type) {
    NeedItems* r = Record(type);
    // Unlike the overload without a kind, this returns the list even when it is empty; null means
    // the kind has no record.
    return r ? &r->items : nullptr;
}

bool Container::IsAnyItem(ItemType type) const {
    const NeedItems* r = Record(type);
    return r && r->Count > 0;
}

std::vector<CollectableItem*> Container::GetAllItems() const {
    std::vector<CollectableItem*> out;
    for (const NeedItems& r : Items)
        if (r.Count > 0) out.insert(out.end(), r.items.begin(), r.items.end());
    return out;
}

std::vector<NeedItems> Container::GetAllFeedItems() const {
    std::vector<NeedItems> out;
    // Records are copied, so changing the result leaves the counts here alone, but the item
    // pointers in it are shared.
    for (const NeedItems& r : Items)
        if (r.Count > 0) out.push_back(r);
    return out;
}

ItemType Container::GetContainerItem() const {
    for (const NeedItems& r : Items)
        if (r.Count > 0) return r.ItemType;
    return ItemType::None;
}

NeedItems* Container::Record(ItemType type) {
    // Dropping const is valid because this overload runs only on a container that is not const.
    return const_cast<NeedItems*>(static_cast<const Container*>(this)->Record(type));
}

const NeedItems* Container::Record(ItemType type) const {
    // Records are made in kind order, so the kind number finds its record directly.
    auto index = static_cast<std::size_t>(type) - 1;
    // Kind number 3 is looked for at index 2. Number 0 wraps to a huge index and fails the size
    // test, and a record of another kind at that index leads to the search below.
    if (type != ItemType::None && index < Items.size() && Items[index].ItemType == type) return &Items[index];
    for (const NeedItems& r : Items)
        if (r.ItemType == type) return &r;
    return nullptr;
}

NeedItems* Container::FirstRecordWithItems() {
    for (NeedItems& r : Items)
        if (r.Count != 0) return &r;
    return nullptr;
}

bool Container::IsCurrentTutorialTarget() const {
    return _tutorialTarget && _tutorialTarget->TutorialStep() == GameSession::Of(*this).tutorialStep;
}

void Container::ReturnToPool(CollectableItem* item) {
    if (_itemsPool) _itemsPool->DeSpawn(item);
}

void Container::Save() {
    GameSave& save = GameSave::Of(*this);
    // Init makes every record with its key; before it there is nothing to save.
    for (std::size_t i = 0; i < Items.size() && i < _saveKeys.size(); ++i)
        save.SaveResourceCount(_saveKeys[i], Items[i].Count + Items[i].inFlight);
}

void Container::SaveIfKept() {
    if (IsSaved()) Save();
}

int Container::InFlight(ItemType type) const {
    const NeedItems* r = Record(type);
    return r ? r->inFlight : 0;
}

void Container::WorkerExit(IWorker& worker) {
    worker.ExchangeOver();
}

void Container::MakeAvailable(int count) {
    // Only opens places and never closes one, so a smaller count changes nothing. A null entry
    // uses up its position: a count of 4 with one null among the first four opens three.
    for (std::size_t i = 0; i < containerPoints.size() && static_cast<int>(i) < count; ++i)
        if (containerPoints[i]) containerPoints[i]->SetAvailable(true);
}

void Container::TryMoveToContainer(CollectableItem* collectableItem, Action<> callback, float delay, int i) {
    CollectableItem* item = collectableItem;
    if (!item) return;
    PointView* point = GetFreePoint();
    if (!point) {
        // Full: the item still flies in, then is gone.
        OnFull.Raise();
        PointView* anywhere = Random::Of(*this).RandomValue(containerPoints);
        if (!anywhere) {
            ReturnToPool(item);
            return;
        }
        // The place may be occupied, so the move must not claim it: its occupant stays registered
        // there. The item is in no record of this container, so only the pool has to be told when
        // it lands.
        item->MoveToFreePointNotClaim(
            anywhere, [this, item] { ReturnToPool(item); }, delay);
        return;
    }
    OnAddSoundEvent.Raise(static_cast<float>(i), &gameObject());
    OnTutorialAddAction.Raise(this);
    if (IsCurrentTutorialTarget()) item->Highlight();
    // From here until it lands the item is this container's to answer for.
    if (NeedItems* record = Record(item->ItemConfig().ItemType)) {
        // Raised before the move starts so that the save below already includes this item.
        ++record->inFlight;
        SaveIfKept();
    }
    if (callback)
        item->MoveToFreePoint(
            point,
            [this, item, point, cb = std::move(callback)] {
                Arrived(item, point);
                // Runs after Arrived, so the caller sees the new count. It needs no null test
                // because this branch is taken only with a callback.
                cb();
            },
            delay, &point->gameObject());
    else
        item->MoveToFreePoint(
            point, [this, item, point] { Arrived(item, point); }, delay, &point->gameObject());
}

void Container::Arrived(CollectableItem* item, PointView* point) {
    // The record is looked up again by the item's kind, so that kind must not change in flight;
    // otherwise one record would keep its inFlight and another would lose one.
    if (NeedItems* record = Record(item->ItemConfig().ItemType)) {
        --record->inFlight;
        ++record->Count;
        record->items.push_back(item);
    }
    if (itemsCheck) {
        CheckLowerItems(item, point);
        if (IsSaved()) Save();
    }
    // IsFull looks at claimed places, not landed items: with two items flying to the last two
    // places, each landing raises OnFull. Listeners hear it before OnAddItem.
    if (IsFull()) OnFull.Raise();
    OnAddItem.Raise(this);
}

void Container::ForceMoveToContainer(CollectableItem* collectableItem) {
    CollectableItem* item = collectableItem;
    if (!item) return;
    PointView* point = GetFreePoint();
    if (!point) {
        OnFull.Raise();
        // The item is left where it was and enters no record, so it remains the caller's to place.
        return;
    }
    OnTutorialAddAction.Raise(this);
    if (IsCurrentTutorialTarget()) item->Highlight();
    item->ForceMoveToPoint(point, {}, &point->gameObject());
    if (NeedItems* record = Record(item->ItemConfig().ItemType)) {
        // There is no flight, so inFlight is not touched and the item counts at once.
        ++record->Count;
        record->items.push_back(item);
    }
    if (IsSaved()) Save();
    if (IsFull()) OnFull.Raise();
    OnAddItem.Raise(this);
}

void Container::CheckLowerItems(CollectableItem* item, PointView* point) {
    PointView* lower = nullptr;
    for (PointView* p : containerPoints) {
        if (p == point) {
            // If an item lands on place 3 while place 1 is free, it hops to 1, and claiming 1
            // frees 3. Arrived has already counted it, so this second hop carries no callback.
            if (lower) item->MoveToFreePoint(lower, {}, 0, &lower->gameObject());
            return;
        }
        // Only the lowest gap is kept, and the scan ends at the item's own place, so an item never
        // moves upward.
        if (!lower && p && p->IsFree()) lower = p;
    }
}

void Container::HighLight() {
    // GetItems gives null for an empty container, and items still in flight are not in its list.
    if (auto* items = GetItems())
        for (CollectableItem* item : *items) item->Highlight();
}

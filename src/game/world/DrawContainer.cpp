/*
 * Runs both sides of a single-kind drop zone: the worker's stack is asked to unload into it, and a
 * machine reports back what it has consumed. Entering leads through WorkerEnter to TakeFrom, which
 * lets the stack do the moving. Init has to come first, as it builds the places that DropCount
 * measures.
 */
#include "world/DrawContainer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/PlayerContainer.h"

void DrawContainer::Init() {
    if (custom) {
        Container::Init();
        return;
    }
    if (Row == eng::Vec2{} && Column == eng::Vec2{}) return;
    // The grid is laid before the base Init, so that Init meets the final points and not the
    // template.
    LayOutGrid();
    Container::Init();
}

void DrawContainer::RemoveFromContainer(CollectableItem* item) {
    NeedItems* record = nullptr;
    // The first record with a positive count is taken, without comparing it to the item's kind,
    // which fits a zone that holds one kind.
    for (NeedItems& r : Items)
        if (r.Count > 0) {
            record = &r;
            break;
        }
    if (!record) return;
    if (auto it = std::find(record->items.begin(), record->items.end(), item); it != record->items.end())
        record->items.erase(it);
    --record->Count;
    Raise(OnRemoveItem);
    Raise(OnTutorialRemoveAction, this);
    if (record->items.empty()) {
        Raise(OnTutorialEmptyAction, this);
        Raise(OnEmpty, this);
    }
    Save();
}

int DrawContainer::DropCount(const PlayerContainer& stack) const {
    // With 7 carried and 4 places free, 4 move.
    return std::min(stack.GetItemsCount(), FreePointCount());
}

bool DrawContainer::TakeFrom(IWorker& worker) {
    PlayerContainer* stack = worker.Stack();
    if (!stack || stack->GetContainerItem() != itemsType) return false;
    const int need = DropCount(*stack);
    if (need <= 0) return false;
    stack->DrawFromTo(need, this);
    return true;
}

void DrawContainer::WorkerEnter(IWorker& worker) {
    if (containerType != ContainerType::Draw_Saw && containerType != ContainerType::Draw_Trash) return;
    PlayerContainer* stack = worker.Stack();
    if (!stack || stack->IsEmpty()) return;
    // Taken before TakeFrom, because the unload changes both the stack and the free places this
    // number is worked out from.
    const int n = DropCount(*stack);
    if (TakeFrom(worker)) worker.Exchanging(n);
}

void DrawContainer::Ping() {
    Raise(OnTutorialRemoveAction, this);
    Raise(OnTutorialEmptyAction, this);
    Raise(OnTutorialAddAction, this);
}

void DrawContainer::SpawnMoney(int count) {
    if (!ItemsPool()) return;
    for (int c = 0; c < count; ++c) {
        CollectableItem* item = ItemsPool()->GetItem(itemsType);
        // A pool with nothing to give ends the whole batch; coins already sent stay.
        if (!item) return;
        item->transform().SetPosition(transform().Position());
        TryMoveToContainer(item, {}, 0, 1);
    }
}

/*
 * Sets up the pile's places and hands its items to a worker's stack in two ways. Walking in starts
 * a timed routine that takes from the back of the first record with items, while standing there
 * takes single items from the front. The started flag keeps the second way out while the routine
 * runs. Both ways lower the record's count with its list, report an emptied pile and save.
 */
#include "world/ProductionContainer.h"

#include <algorithm>

#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/CollectableItem.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"

void ProductionContainer::Describe(eng::TypeBuilder<ProductionContainer>& b) {
    b.Inherit<GridContainer>().Field("containerUpgradable", &ProductionContainer::containerUpgradable);
}

void ProductionContainer::Init() {
    if (custom) {
        Container::Init();
        return;
    }
    LayOutGrid();
    Container::Init();
    if (!containerUpgradable) return;
    _capacityChanged = containerUpgradable->OnUpgrade.Add(this, &ProductionContainer::SetupContainerCapacity);
    // All places are closed first, so that only those the record allows are open afterwards.
    for (PointView* p : containerPoints)
        if (p) p->SetAvailable(false);
    SetupContainerCapacity();
}

int ProductionContainer::MostItems() const {
    const int places = Container::MostItems();
    if (custom || !containerUpgradable) return places;
    const Upgradable& record = *containerUpgradable;
    // With 40 places, 12 open now and 30 at the highest level, the larger count is 30 and the
    // result is 30; with only 20 places it would be 20.
    const int most =
        std::max(record.AvailableCount(), Upgradable::CountBelow(record.ValueAt(record.UpgradeMaxLevel)));
    return std::min(places, most);
}

void ProductionContainer::SetupContainerCapacity() {
    if (containerUpgradable) MakeAvailable(containerUpgradable->AvailableCount());
}

void ProductionContainer::DrawOnce(PlayerContainer* container, ItemType itemType) {
    if (_started || !container) return;
    NeedItems* record = Record(itemType);
    if (!record || record->items.empty()) return;
    CollectableItem* item = record->items.front();
    // Read before the move, so the item's number is the count of items already on the stack.
    const int s = container->GetItemsCount();
    item->DisableHighlight();
    container->TryMoveToContainer(item, {}, 0, s);
    record->items.erase(record->items.begin());
    --record->Count;
    if (container->containerType == ContainerType::Player) {
        Raise(OnTutorialRemoveAction, this);
        if (record->Count == 0) {
            Raise(OnTutorialEmptyAction, this);
            // Tested again because a listener of the event just raised may have changed the count.
            if (record->Count == 0) Raise(OnEmpty, this);
        }
    } else if (record->Count == 0) {
        Raise(OnEmpty, this);
    }
    Save();
}

namespace {
bool IsOutputPile(ContainerType type) {
    return type == ContainerType::Production_Logs || type == ContainerType::Production_Saw ||
           type == ContainerType::Production_Trash || type == ContainerType::Production_Paper;
}
}  // namespace

bool ProductionContainer::CanGiveTo(const PlayerContainer* stack) const {
    if (!stack || stack->IsFull() || IsEmpty()) return false;
    // None means nothing is carried, so any kind fits; otherwise the kinds must match, which keeps
    // a stack to one kind.
    const ItemType carried = stack->GetContainerItem();
    return carried == ItemType::None || carried == GetContainerItem();
}

void ProductionContainer::WorkerEnter(IWorker& worker) {
    PlayerContainer* stack = worker.Stack();
    if (!IsOutputPile(containerType) || !CanGiveTo(stack)) return;
    DrawItemsFromProductionContainer(stack);
    // Taken once the pick-up has started: its first item is already on its way.
    worker.Exchanging(std::min(stack->FreePointCount(), GetItemsCount()));
}

void ProductionContainer::WorkerStay(IWorker& worker) {
    // A trash pile gives items only on walking in.
    if (!IsOutputPile(containerType) || containerType == ContainerType::Production_Trash) return;
    PlayerContainer* stack = worker.Stack();
    if (CanGiveTo(stack)) DrawOnce(stack, GetContainerItem());
}

void ProductionContainer::DrawItemsFromProductionContainer(PlayerContainer* playerContainer) {
    // Set before the routine starts, because the routine clears it at its end; setting it
    // afterwards could leave it on for good if the routine finished at once.
    _started = true;
    NeedItems* record = FirstRecordWithItems();
    if (!playerContainer) eng::Log::Error("argument is null: playerContainer");
    // The smaller of room and stock: 4 free points and 10 items give 4. A missing record or stack
    // gives 0, so nothing starts.
    const int n = record && playerContainer
                      ? std::min(playerContainer->FreePointCount(), static_cast<int>(record->items.size()))
                      : 0;
    // A pick-up that moves nothing ends at once.
    if (n <= 0 || !StartRoutine(PickUpRoutine(n, playerContainer, record))) _started = false;
}

eng::Routine ProductionContainer::PickUpRoutine(int count, PlayerContainer* playerContainer,
                                                NeedItems* record) {
    for (int i = 0; i < count; ++i) {
        // The list can change during the waits, so it is checked on each turn; an empty one uses
        // up the remaining turns without waiting.
        if (record->items.empty()) continue;
        CollectableItem* item = record->items.back();
        // The item's number rises through the pick-up, and so does the pitch of its sound.
        playerContainer->TryMoveToContainer(item, {}, 0, i);
        record->items.pop_back();
        --record->Count;
        SaveIfKept();
        Raise(OnAddSoundEvent, static_cast<float>(i), &gameObject());
        co_await eng::Wait(0.06f);
        item->DisableHighlight();
    }
    // Raised once for the whole pick-up, after its last wait, not for each item.
    Raise(OnRemoveItem);
    Raise(OnTutorialRemoveAction, this);
    if (record->items.empty()) {
        Raise(OnTutorialEmptyAction, this);
        Raise(OnEmpty, this);
    }
    Save();
    // Cleared last, so a DrawOnce call made by a listener of the events above still does nothing.
    _started = false;
}

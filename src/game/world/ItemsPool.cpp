/*
 * Keeps idle items in a list and hands them out dressed as the asked kind. Init fills and parks
 * the first batch; GetItem takes an idle copy out of the list or has SpawnSpecial make more. Both
 * ways of making copies first check the template, which is what makes the static casts on list
 * entries valid.
 */
#include "world/ItemsPool.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/CollectableItem.h"

bool ItemsPool::HoldsItems() const {
    // A missing template gives false without a log entry; one of the wrong type is logged as an
    // error.
    if (dynamic_cast<CollectableItem*>(baseView)) return true;
    if (baseView)
        eng::Log::Error("ItemsPool: the template on '" + baseView->gameObject().Name() + "' is not an item");
    return false;
}

void ItemsPool::ParkFrom(std::size_t first) {
    for (std::size_t i = first; i < listOfItems.size(); ++i)
        static_cast<CollectableItem*>(listOfItems[i])->StartSetup(&gameObject());
}

void ItemsPool::Init(int itemsCount) {
    if (!HoldsItems()) return;
    Pool::Init(itemsCount);
    ParkFrom(0);
}

CollectableItem* ItemsPool::GetItem(ItemType type) {
    std::size_t n = listOfItems.size();
    std::size_t found = n;
    // Being in the list is not enough: a copy whose object is still switched on is passed over.
    for (std::size_t i = 0; i < n; ++i)
        if (!listOfItems[i]->gameObject().ActiveSelf()) {
            found = i;
            break;
        }
    if (found < n) {
        auto* idle = static_cast<CollectableItem*>(listOfItems[found]);
        // Items made in a growth for another kind wait in the pool with that kind's look switched on; without
        // switching it off a log would be handed out wearing a coin.
        if (idle->ItemConfig().ItemType != type) idle->BaseItem::Reset();
        idle->SetupItemView(type);
    } else {
        SpawnSpecial(type, kGrowth);
        eng::Log::Info(std::string("SPAWNED MORE 500 ") + ToString(type));
        n = listOfItems.size();
        // After growth the search goes by kind instead of by active state, since the new copies
        // already wear the look. It finds nothing when the template was rejected, and the caller
        // gets null.
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<CollectableItem*>(listOfItems[i])->ItemConfig().ItemType == type) {
                found = i;
                break;
            }
        if (found >= n) return nullptr;
    }
    auto* item = static_cast<CollectableItem*>(listOfItems[found]);
    // Taken off the list before it is switched on, so the pool cannot hand the same copy out
    // twice.
    listOfItems.erase_at(found);
    item->gameObject().SetActive(true);
    return item;
}

void ItemsPool::SpawnSpecial(ItemType itemType, int count) {
    if (!HoldsItems() || count <= 0) return;
    // Remembers where the new copies begin, so the loop below leaves those already waiting
    // untouched.
    std::size_t first = listOfItems.size();
    // Sized for the copies made so far plus the new ones, not just for those now idle, so items
    // coming back later also find room.
    listOfItems.reserve(static_cast<std::size_t>(CreatedCount() + count));
    for (int i = 0; i < count; ++i) CreateCopy();
    for (std::size_t i = first; i < listOfItems.size(); ++i) {
        auto* item = static_cast<CollectableItem*>(listOfItems[i]);
        item->SetupItemView(itemType);
        item->StartSetup(&gameObject());
    }
}

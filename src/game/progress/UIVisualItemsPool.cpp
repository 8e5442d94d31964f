/*
 * Lends icons by kind from listOfItems: the first inactive icon is dressed in the asked look, and
 * when none is inactive the pool grows by a batch already dressed in it. A lent icon leaves the
 * list, so later requests cannot pick it while it is out.
 */
#include "progress/UIVisualItemsPool.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/UIVisualItem.h"

UIVisualItem* UIVisualItemsPool::GetItem(UITargetType type) {
    std::size_t n = listOfItems.size();
    std::size_t found = n;
    for (std::size_t i = 0; i < n; ++i)
        if (!listOfItems[i]->gameObject().ActiveSelf()) {
            found = i;
            break;
        }
    if (found < n) {
        if (auto* icon = dynamic_cast<UIVisualItem*>(listOfItems[found])) icon->SetupItemView(type);
    } else {
        SpawnSpecial(type, kGrowth);
        eng::Log::Info(std::string("SPAWNED MORE 500 ") + ToString(type));
        n = listOfItems.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto* icon = dynamic_cast<UIVisualItem*>(listOfItems[i]);
            if (icon && icon->CurrentType() == type) {
                found = i;
                break;
            }
        }
        if (found >= n) return nullptr;
    }
    // Fetched before the erase, because afterwards the index found no longer refers to this icon.
    auto* icon = dynamic_cast<UIVisualItem*>(listOfItems[found]);
    listOfItems.erase_at(found);
    if (icon) icon->gameObject().SetActive(true);
    return icon;
}

void UIVisualItemsPool::SpawnSpecial(UITargetType itemType, int count) {
    if (count <= 0) return;
    // Relies on CreateCopy appending to the list, so that the items from first on are the new
    // ones: with 20 icons and a count of 500, the loop below dresses indices 20 to 519.
    std::size_t first = listOfItems.size();
    listOfItems.reserve(static_cast<std::size_t>(CreatedCount() + count));
    for (int i = 0; i < count; ++i) CreateCopy();
    for (std::size_t i = first; i < listOfItems.size(); ++i)
        if (auto* icon = dynamic_cast<UIVisualItem*>(listOfItems[i])) icon->SetupItemView(itemType);
}

#pragma once
// One item kind as a holder counts it: the number counted (and saved) and the item objects actually held.
// Containers keep one per kind; productions describe what they take and give with it.
#include <vector>

#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"

class CollectableItem;

struct NeedItems {
    int Count = 0;
    ::ItemType ItemType = ::ItemType::None;
    std::vector<CollectableItem*> items;

    static void Describe(eng::TypeBuilder<NeedItems>& b) {
        b.Field("Count", &NeedItems::Count).Field("ItemType", &NeedItems::ItemType);
    }
};

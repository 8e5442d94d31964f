#pragma once
// One item kind as a holder counts it: the number counted and the item objects actually held. Containers
// keep one per kind; productions describe what they take and give with it.
#include <vector>

#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"

class CollectableItem;

struct NeedItems {
    int Count = 0;
    ::ItemType ItemType = ::ItemType::None;
    std::vector<CollectableItem*> items;
    // Items of the kind the holder answers for beyond Count while they fly: arriving ones, less coins that
    // already left the count on their way to the worker. The saved number is Count + inFlight, so every
    // item in flight is saved by exactly one holder.
    int inFlight = 0;

    static void Describe(eng::TypeBuilder<NeedItems>& b) {
        b.Field("Count", &NeedItems::Count).Range(0, 100000).Field("ItemType", &NeedItems::ItemType);
    }
};

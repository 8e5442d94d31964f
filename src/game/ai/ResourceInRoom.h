#pragma once
// One entry of a queue block's line: the queued object, and the same object seen as a character (by which a
// character that already waits is recognised).
#include <memory>

#include "common/ReusePool.h"

class IResource;
class BaseAI;

struct ResourceInRoom {
    IResource* Resource = nullptr;
    BaseAI* Character = nullptr;
};

// Entries are made all day long, one per character and queue it joins.
using ResourceInRoomPool = ReusePool<ResourceInRoom>;

inline std::shared_ptr<ResourceInRoom> TakeEntry(ResourceInRoomPool& pool, IResource* resource,
                                                 BaseAI* character) {
    std::shared_ptr<ResourceInRoom> entry = pool.Take();
    *entry = ResourceInRoom{resource, character};
    return entry;
}

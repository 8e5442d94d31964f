#pragma once
// One entry of a queue block's line: the queued object, and the same object seen as a character (by which a
// character that already waits is recognised).
#include <memory>
#include <vector>

class IResource;
class BaseAI;

struct ResourceInRoom {
    IResource* Resource = nullptr;
    BaseAI* Character = nullptr;
};

// Entries are made all day long, one per character and queue it joins: an entry no line holds any more is
// made anew instead of allocating another.
class ResourceInRoomPool {
  public:
    ResourceInRoomPool() = default;
    // A copy starts with none: entries belong to one holder's lines.
    ResourceInRoomPool(const ResourceInRoomPool&) {}
    ResourceInRoomPool& operator=(const ResourceInRoomPool&) { return *this; }

    std::shared_ptr<ResourceInRoom> Make(IResource* resource, BaseAI* character) {
        for (auto& entry : _made)
            if (entry.use_count() == 1) {
                *entry = ResourceInRoom{resource, character};
                return entry;
            }
        return _made.emplace_back(std::make_shared<ResourceInRoom>(ResourceInRoom{resource, character}));
    }

  private:
    std::vector<std::shared_ptr<ResourceInRoom>> _made;
};

#pragma once
// The enabled components of one kind in the scenes of one engine, kept by the components themselves as they
// are enabled and disabled, so the renderer and lookups such as the main camera never walk the scene tree.
#include <cstdint>
#include <vector>

#include "Engine.h"

namespace eng {

// A component's place in its list. Copies start outside any list: a copied component is enabled on its own.
struct EnabledSlot {
    int index = -1;
    void* list = nullptr;  // the list it is in
    EnabledSlot() = default;
    EnabledSlot(const EnabledSlot&) {}
    EnabledSlot& operator=(const EnabledSlot&) { return *this; }
};

template <class T>
class EnabledList {
  public:
    static EnabledList& Of(Engine& engine) { return engine.Service<EnabledList>(); }
    // The enabled components of `engine`'s scenes; none without an engine.
    static const std::vector<T*>& In(Engine* engine) {
        static const std::vector<T*> none;
        return engine ? Of(*engine).Items() : none;
    }
    // `item` joins the list of the engine running its scene (none while no engine runs it) and is given the
    // next enabling number there.
    static std::uint64_t Join(T& item, EnabledSlot& slot) {
        Engine* engine = item.engine();
        if (!engine) return 0;
        EnabledList& list = Of(*engine);
        list.Add(&item, slot);
        return ++list._enabledCount;
    }
    static void Leave(EnabledSlot& slot) {
        if (auto* list = static_cast<EnabledList*>(slot.list)) list->Remove(slot);
    }

    void Add(T* item, EnabledSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(_items.size());
        slot.list = this;
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    // Swap-remove: order is the order of enabling except for the one moved into the gap.
    void Remove(EnabledSlot& slot) {
        int i = slot.index;
        slot.list = nullptr;
        if (i < 0 || i >= static_cast<int>(_items.size())) return;
        auto last = _items.size() - 1;
        _items[static_cast<std::size_t>(i)] = _items[last];
        _slots[static_cast<std::size_t>(i)] = _slots[last];
        _slots[static_cast<std::size_t>(i)]->index = i;
        _items.pop_back();
        _slots.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& Items() const { return _items; }

  private:
    std::vector<T*> _items;
    std::vector<EnabledSlot*> _slots;
    std::uint64_t _enabledCount = 0;
};

}  // namespace eng

#pragma once
// The enabled components of one kind, kept by the components themselves as they are enabled and disabled,
// so the renderer and lookups such as the main camera never walk the scene tree.
#include <vector>

namespace eng {

// A component's place in its list. Copies start outside any list: a copied component is enabled on its own.
struct EnabledSlot {
    int index = -1;
    EnabledSlot() = default;
    EnabledSlot(const EnabledSlot&) {}
    EnabledSlot& operator=(const EnabledSlot&) { return *this; }
};

template <class T>
class EnabledList {
  public:
    void Add(T* item, EnabledSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(_items.size());
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    // Swap-remove: order is the order of enabling except for the one moved into the gap.
    void Remove(EnabledSlot& slot) {
        int i = slot.index;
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
};

}  // namespace eng

#pragma once
// The components that receive one kind of tick, kept in the order they were added to their objects. Only
// components that can tick now (started, enabled, on an active object) are listed, so a frame never visits
// the many that sleep in inactive pools or locked areas; entries come and go as components change state.
//
// Order numbers make every change a binary search. While a pass runs, a component that wakes up behind the
// cursor is visited in this pass, one that wakes up before it waits for the next, and components added during
// the pass are not visited: the same as a walk over every registered component that asks each one in turn.
//
// Room is made when components register (Reserve), not when they wake: an area that opens during play starts
// its components ticking without the list growing.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class TickList {
  public:
    void Insert(Component* c, std::uint64_t order) {
        auto it = Find(order);
        if (it != _entries.end() && it->order == order) {
            it->component = c;
            return;
        }
        std::size_t at = static_cast<std::size_t>(it - _entries.begin());
        _entries.insert(it, {order, c});
        if (_running && at <= _cursor) ++_cursor;
    }
    void Remove(std::uint64_t order) {
        auto it = Find(order);
        if (it == _entries.end() || it->order != order) return;
        it->component = nullptr;
        _holes = true;
    }

    // Calls fn(component) for each listed component in order, up to those added before the pass began.
    template <class F>
    void ForEach(std::uint64_t endOrder, F&& fn) {
        _running = true;
        for (_cursor = 0; _cursor < _entries.size() && _entries[_cursor].order < endOrder; ++_cursor)
            if (Component* c = _entries[_cursor].component) fn(c);
        _running = false;
    }
    // Drops the entries of components that left, outside of passes.
    void Compact() {
        if (!_holes || _running) return;
        std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
        _holes = false;
    }
    std::size_t Size() const { return _entries.size(); }
    // Room for `n` entries; grows at least twofold, so registering one component after another stays cheap.
    void Reserve(std::size_t n) {
        if (n > _entries.capacity()) _entries.reserve(std::max(n, 2 * _entries.capacity()));
    }

  private:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };
    std::vector<Entry>::iterator Find(std::uint64_t order) {
        return std::lower_bound(_entries.begin(), _entries.end(), order,
                                [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }
    std::vector<Entry> _entries;
    std::size_t _cursor = 0;
    bool _running = false;
    bool _holes = false;
};

}  // namespace eng

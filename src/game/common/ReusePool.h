#pragma once
// Shared objects handed out all day long (order lines, orders, queue entries): one that only the pool still
// holds is handed out again instead of allocating another. The taker readies what it gets, new or reused.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ReusePool {
  public:
    ReusePool() = default;
    // A copy starts with none: what was handed out belongs to the original's holders.
    ReusePool(const ReusePool&) {}
    ReusePool& operator=(const ReusePool&) { return *this; }

    std::shared_ptr<T> Take() {
        for (const std::shared_ptr<T>& made : _made)
            if (made.use_count() == 1) return made;
        return _made.emplace_back(std::make_shared<T>());
    }
    // Makes objects until `count` exist, each readied once by `ready`, so that the first `count` held at once
    // cost nothing in play.
    template <class Ready>
    void Reserve(std::size_t count, Ready&& ready) {
        _made.reserve(count);
        while (_made.size() < count) ready(*_made.emplace_back(std::make_shared<T>()));
    }
    // Every object made so far, free or handed out.
    std::size_t Made() const { return _made.size(); }

  private:
    std::vector<std::shared_ptr<T>> _made;
};

#pragma once
// The idle copies of a pool in the order they became idle. A ring over storage sized to every copy the pool
// has made, so taking the oldest and appending a returned copy never allocate or shift.
#include <cstddef>
#include <vector>

class BaseView;

class PoolList {
  public:
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    // i-th oldest idle copy.
    BaseView* operator[](std::size_t i) const { return _ring[(_head + i) % _ring.size()]; }

    // Room for `capacity` copies in all (a pool never holds more idle copies than it has made).
    void reserve(std::size_t capacity);
    void push_back(BaseView* item);
    BaseView* pop_front();
    // Removes the i-th oldest, keeping the order of the rest.
    void erase_at(std::size_t i);
    // Position of `item`, or size() when absent.
    std::size_t index_of(const BaseView* item) const;

  private:
    std::vector<BaseView*> _ring;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

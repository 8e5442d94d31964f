/*
 * Keeps the idle copies in a ring, where indices count from the oldest and wrap at the end of the
 * storage.
 */
#include "world/PoolList.h"

void PoolList::reserve(std::size_t capacity) {
    if (capacity <= _ring.size()) return;
    std::vector<BaseView*> grown(capacity, nullptr);
    // Copied oldest first, which unwraps the ring, so the head can restart at 0.
    for (std::size_t i = 0; i < _count; ++i) grown[i] = (*this)[i];
    _ring = std::move(grown);
    _head = 0;
}

void PoolList::push_back(BaseView* item) {
    if (_count == _ring.size()) reserve(_ring.empty() ? 16 : _ring.size() * 2);
    _ring[(_head + _count) % _ring.size()] = item;
    ++_count;
}

BaseView* PoolList::pop_front() {
    if (_count == 0) return nullptr;
    BaseView* item = _ring[_head];
    _head = (_head + 1) % _ring.size();
    --_count;
    return item;
}

void PoolList::erase_at(std::size_t i) {
    if (i >= _count) return;
    if (i == 0) {
        pop_front();
        return;
    }
    // Later entries move one place toward the head: removing index 1 from A B C D leaves A C D.
    for (std::size_t k = i; k + 1 < _count; ++k) _ring[(_head + k) % _ring.size()] = (*this)[k + 1];
    --_count;
}

std::size_t PoolList::index_of(const BaseView* item) const {
    for (std::size_t i = 0; i < _count; ++i)
        if ((*this)[i] == item) return i;
    return _count;
}

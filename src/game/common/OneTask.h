#pragma once
// One line of an order: a kind of goods and how many are still wanted. The register counts it down as it
// hands items over; the order panel and the buyer follow it through the two events.
#include <cstddef>

#include "common/Enums.h"
#include "platform/core/Event.h"

struct OneTask {
    ::ItemType ItemType = ::ItemType::None;
    int ItemsCount = 0;
    // Raised after each hand-over with the remaining count.
    eng::Event<OneTask, int> OnTaskUpdate;
    // Raised once the line is complete.
    eng::Event<OneTask, OneTask*> OnOneTaskComplete;

    // A register handed over goods of the line: `ItemsCount` is what is still wanted.
    void ReportProgress() { OnTaskUpdate.Raise(ItemsCount); }
    // The buyer is done with the line.
    void Complete() { OnOneTaskComplete.Raise(this); }
    // Room for the listeners a line has (the buyer or car, the panel, the controller), made once.
    void ReserveListeners(std::size_t count) {
        OnTaskUpdate.Reserve(count);
        OnOneTaskComplete.Reserve(count);
    }
    // Made anew for another order, its old listeners gone (lines are reused, not reallocated).
    void Reuse(::ItemType type, int count) {
        ItemType = type;
        ItemsCount = count;
        OnTaskUpdate.Clear();
        OnOneTaskComplete.Clear();
    }
};

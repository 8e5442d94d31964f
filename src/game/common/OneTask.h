#pragma once
// One line of an order: a kind of goods and how many are still wanted. The register counts it down as it
// hands items over; the order panel and the buyer follow it through the two events.
#include "common/Enums.h"
#include "platform/core/Event.h"

struct OneTask {
    ::ItemType ItemType = ::ItemType::None;
    int ItemsCount = 0;
    // Raised by a register after each hand-over with the remaining count.
    eng::Event<int> OnTaskUpdate;
    // Raised once the line is complete.
    eng::Event<OneTask*> OnOneTaskComplete;
};

#pragma once
// An order: one line per kind of goods. Lines are shared by the buyer, the register that fills them and the
// panel that shows them, so they are held by shared pointers and keep their address when another line is
// taken out of the order.
#include <memory>
#include <vector>

#include "common/OneTask.h"
#include "common/Reward.h"
#include "platform/core/Event.h"

struct TasksOnLevel {
    int TaskID = 0;
    std::vector<std::shared_ptr<OneTask>> Tasks;
    ::Reward Reward;
    // Raised once every line of a car's order is complete and the car register is done with it.
    eng::Event<TasksOnLevel> OnCompletedPart;
    void CompletePart() { OnCompletedPart.Raise(); }
    // Empty again for another order, its old listeners gone (orders are reused, not reallocated).
    void Reuse() {
        TaskID = 0;
        Tasks.clear();
        Reward = {};
        OnCompletedPart.Clear();
    }
};

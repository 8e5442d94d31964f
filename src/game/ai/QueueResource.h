#pragma once
// One entry of the wait list: the line entry that will move into `Block` once that block has room. The very
// line entry moves, so it is shared rather than copied.
#include <memory>

#include "ai/ResourceInRoom.h"

class QueueBlock;

struct QueueResource {
    std::shared_ptr<ResourceInRoom> Resource;
    QueueBlock* Block = nullptr;
};

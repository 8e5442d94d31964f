#pragma once
// A designed list of orders. Orders in play are generated from stock (TaskControllerSystem); no part of the
// game reads this list, so it has no content fields yet.
#include <vector>

#include "common/TasksOnLevel.h"
#include "platform/core/Asset.h"

class TaskConfig : public eng::Asset {
  public:
    std::vector<::TasksOnLevel> TasksOnLevel;
};

#pragma once
// The pool of order panels; idle panels are shrunk to almost nothing so they pop open from a dot.
#include "world/Pool.h"

class TasksPool : public Pool {
  public:
    static void Describe(eng::TypeBuilder<TasksPool>& b) { b.Inherit<Pool>(); }
    void Init(int itemsCount) override;
};

#pragma once
// The pool of capacity signs; each container takes one at set-up.
#include "world/Pool.h"

class CapacityVisualizerPool : public Pool {
  public:
    static void Describe(eng::TypeBuilder<CapacityVisualizerPool>& b) { b.Inherit<Pool>(); }
};

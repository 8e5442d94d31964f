#pragma once
// The cars' pool; it moves the live cars every frame.
#include "ai/BotsPool.h"

class CarsPool : public BotsPool {
  public:
    static void Describe(eng::TypeBuilder<CarsPool>& b) { b.Inherit<Pool>(); }
};

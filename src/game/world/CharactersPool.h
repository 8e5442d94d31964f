#pragma once
// The customers' pool; it moves the live customers every frame.
#include "world/BotsPool.h"

class CharactersPool : public BotsPool {
  public:
    static void Describe(eng::TypeBuilder<CharactersPool>& b) { b.Inherit<Pool>(); }
};

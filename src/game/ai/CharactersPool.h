#pragma once
// The customers' pool; it moves the live customers every frame.
#include "ai/BotsPool.h"

class CharactersPool : public BotsPool {
  public:
    static void Describe(eng::TypeBuilder<CharactersPool>& b) { b.Inherit<Pool>(); }
};

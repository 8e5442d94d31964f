#pragma once
// The trash pile: a plain container.
#include "world/Container.h"

class TrashContainer : public Container {
  public:
    static void Describe(eng::TypeBuilder<TrashContainer>& b) { b.Inherit<Container>(); }
};

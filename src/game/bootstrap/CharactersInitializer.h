#pragma once
// The bootstrap's delegate for the player: hands every player initialiser under it its turn, in order.
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"

class CharactersInitializer : public eng::Component, public IComponentInitializer {
  public:
    void Initialize() override;
    const std::vector<IPlayerInitializer*>& PlayerInitializers() const { return _playerInitializers; }

  private:
    std::vector<IPlayerInitializer*> _playerInitializers;
};

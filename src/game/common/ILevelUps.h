#pragma once
// A level gained, as the floors below the level controller hear of it: the controller raises it with the new
// level when the bar has filled and the level-up window opens, which is when the celebration bursts.
#include "platform/core/Event.h"

class ILevelUps : public eng::EventOwner<ILevelUps> {
  public:
    virtual ~ILevelUps() = default;

    eng::Event<ILevelUps, int> OnLevelGained;
};

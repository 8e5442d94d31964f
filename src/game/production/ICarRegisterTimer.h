#pragma once
// The car register's countdown to the next car: the spawner starts it when a served car drives off and sends
// the next car when it runs out.
#include "platform/core/Event.h"

class QueueBlock;

class ICarRegisterTimer : public eng::EventOwner<ICarRegisterTimer> {
  public:
    virtual ~ICarRegisterTimer() = default;
    // Always raised with no block.
    eng::Event<ICarRegisterTimer, QueueBlock*> OnTimerEnds;
    virtual void StartDelayTimer(float secondsToSpawnCar) = 0;
};

#pragma once
// What a log buyer needs of a bark-stripping station: whether it takes customers now, a place to stand, and
// registration before it walks there. The station raises OnClean when its waste stack empties and OnOpened
// when it opens, and calls CustomerBehaviour::MoveAfterClean of every registered customer when done.
#include "platform/core/Event.h"

class Container;
class CustomerBehaviour;
class PointView;

class ICleaningStation : public eng::EventOwner<ICleaningStation> {
  public:
    virtual ~ICleaningStation() = default;

    eng::Event<ICleaningStation, ICleaningStation*> OnClean;
    eng::Event<ICleaningStation, ICleaningStation*> OnOpened;

    // Two customers are registered, or waste lies in the waste stack.
    virtual bool IsBusy() const = 0;
    // The first free standing place, or none.
    virtual PointView* GetFreePoint() const = 0;
    virtual void PreviousSetup(Container* container, CustomerBehaviour* behaviour) = 0;
};

#pragma once
// What a log buyer needs of a bark-stripping station: whether it takes customers now, a place to stand, and
// registration before it walks there. The station raises OnClean whenever it can take a customer again (its
// waste stack empties, or the served leave a station without waste) and OnOpened when it opens, and tells
// every registered customer to move on (IStationCustomer) when done.
#include "platform/core/Event.h"

class Container;
class IStationCustomer;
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
    // Registers a customer and the logs in its stack before it walks to the station.
    virtual void PreviousSetup(Container* container, IStationCustomer* behaviour) = 0;
};

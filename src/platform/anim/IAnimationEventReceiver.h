#pragma once
// Implemented by components that act on the events of the animator on their object (the hit moment of a
// chop, a footfall). `name` is the event's function name as the controller writes it.
#include <string_view>

namespace eng {

class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace eng

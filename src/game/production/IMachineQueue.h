#pragma once
// A queue of characters that stands in a machine's area: the machine tells it when the area first opens.
class IMachineQueue {
  public:
    virtual ~IMachineQueue() = default;
    virtual void FirstUnlock() = 0;
};

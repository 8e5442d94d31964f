#pragma once
// What a customer at the till needs of the customer cash register: it hands over its order line and its own
// stack; the register calls `onStart` when the goods start moving, counts the line down (raising its
// OnTaskUpdate per item) and calls `onEnd` once the sale is done.
#include <functional>
#include <memory>

struct OneTask;
class Container;

class ICustomerRegister {
  public:
    virtual ~ICustomerRegister() = default;
    virtual void SetupTask(std::shared_ptr<OneTask> taskItem, Container* container,
                           std::function<void()> onStart, std::function<void()> onEnd, bool special) = 0;
};

#pragma once
// Holds the subscriptions a test makes, so they last as long as the test (or the fixture) does.
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace test_support {

class Subscriptions {
  public:
    void operator+=(eng::Connection c) { _held.push_back(std::move(c)); }
    void Clear() { _held.clear(); }

  private:
    std::vector<eng::Connection> _held;
};

}  // namespace test_support

#include <gtest/gtest.h>

#include "platform/core/Event.h"

using eng::Event;

namespace {
struct Listener {
    Event<int>* source = nullptr;
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    void OnceOnly(int v) {
        source->Remove(this, &Listener::OnceOnly);
        got.push_back(v);
    }
};
}  // namespace

TEST(EventTest, SameMethodTwiceCallsTwiceAndRemoveTakesOne) {
    Event<int> e;
    Listener l;
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnValue);
    e.Raise(1);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1}));
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue));
    e.Raise(2);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue));
    EXPECT_FALSE(e.Remove(&l, &Listener::OnValue));
}

TEST(EventTest, HandlerRemovingItselfDuringRaiseIsCalledOnce) {
    Event<int> e;
    Listener once, other;
    once.source = &e;
    e.Add(&once, &Listener::OnceOnly);
    e.Add(&other, &Listener::OnValue);
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(once.got, (std::vector<int>{1}));
    EXPECT_EQ(other.got, (std::vector<int>{1, 2}));
}

TEST(EventTest, RaiseUsesTheListAsItWasWhenRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    eng::EventToken second = 0;
    e.Add([&](int) {
        calls.push_back("first");
        e.Remove(second);                               // removed during the raise: still called this time
        e.Add([&](int) { calls.push_back("added"); });  // added during the raise: not called this time
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, CopiesStartWithoutSubscribers) {
    Event<int> e;
    Listener l;
    e.Add(&l, &Listener::OnValue);
    Event<int> copy = e;
    copy.Raise(5);
    EXPECT_TRUE(l.got.empty());
    EXPECT_EQ(e.Count(), 1);
}

#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using eng::Connection;
using eng::Event;

namespace {

// The owner of the events below: only it raises them.
struct Source {
    Event<Source, int> changed;
    Event<Source> pinged;
    void Change(int v) { changed.Raise(v); }
    void Ping() { pinged.Raise(); }
};

// A kind of an owner raises the owner's events through EventOwner.
struct Base : eng::EventOwner<Base> {
    Event<Base, int> moved;
};
struct Kind : Base {
    void Move(int v) { Raise(moved, v); }
};

template <class E>
concept RaisableFromOutside = requires(E& e) {
    e.Raise(1);
};
static_assert(!RaisableFromOutside<Event<Source, int>>, "only the owner raises");

struct Listener {
    Source* source = nullptr;
    std::vector<int> got;
    Connection once;
    void OnValue(int v) { got.push_back(v); }
    void OnceOnly(int v) {
        once.Disconnect();
        got.push_back(v);
    }
};

}  // namespace

TEST(EventTest, SameMethodTwiceCallsTwiceAndEachConnectionEndsOne) {
    Source s;
    Listener l;
    Connection first = s.changed.Add(&l, &Listener::OnValue);
    Connection second = s.changed.Add(&l, &Listener::OnValue);
    s.Change(1);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1}));
    second.Disconnect();
    EXPECT_FALSE(second.Connected());
    s.Change(2);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, 2}));
    first = {};
    s.Change(3);
    EXPECT_EQ(l.got, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(s.changed.Empty());
}

TEST(EventTest, ASubscriptionEndsWithItsConnection) {
    Source s;
    int calls = 0;
    {
        Connection held = s.pinged.Add([&] { ++calls; });
        s.Ping();
        EXPECT_EQ(s.pinged.Count(), 1);
    }
    s.Ping();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.pinged.Count(), 0);
    // Reassigning ends the one held before: re-subscribing never doubles up.
    Connection held;
    for (int i = 0; i < 3; ++i) held = s.pinged.Add([&] { ++calls; });
    s.Ping();
    EXPECT_EQ(calls, 2);
    // A connection may outlive its event.
    auto gone = std::make_unique<Source>();
    Connection late = gone->pinged.Add([] {});
    gone.reset();
    EXPECT_FALSE(late.Connected());
}

TEST(EventTest, HandlerDisconnectingItselfDuringRaiseIsCalledOnce) {
    Source s;
    Listener once, other;
    once.once = s.changed.Add(&once, &Listener::OnceOnly);
    Connection keep = s.changed.Add(&other, &Listener::OnValue);
    s.Change(1);
    s.Change(2);
    EXPECT_EQ(once.got, (std::vector<int>{1}));
    EXPECT_EQ(other.got, (std::vector<int>{1, 2}));
}

TEST(EventTest, RaiseUsesTheListAsItWasWhenRaised) {
    Source s;
    std::vector<std::string> calls;
    Connection second, added;
    Connection first = s.changed.Add([&](int) {
        calls.push_back("first");
        second.Disconnect();  // ended during the raise: still called this time
        added = s.changed.Add(
            [&](int) { calls.push_back("added"); });  // added during the raise: not called this time
    });
    second = s.changed.Add([&](int) { calls.push_back("second"); });
    s.Change(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    s.Change(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AHolderGoneDuringARaiseIsNotCalled) {
    Source s;
    std::vector<std::string> calls;
    auto holder = std::make_unique<Connection>();
    Connection first = s.pinged.Add([&] {
        calls.push_back("first");
        holder.reset();  // the subscriber that held it is gone
    });
    *holder = s.pinged.Add([&] { calls.push_back("gone"); });
    s.Ping();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(EventTest, AKindRaisesItsOwnersEvents) {
    Kind k;
    int got = 0;
    Connection c = k.moved.Add([&](int v) { got = v; });
    k.Move(7);
    EXPECT_EQ(got, 7);
}

TEST(EventTest, CopiesStartWithoutSubscribers) {
    Source s;
    Listener l;
    Connection c = s.changed.Add(&l, &Listener::OnValue);
    Source copy = s;
    copy.Change(5);
    EXPECT_TRUE(l.got.empty());
    EXPECT_EQ(s.changed.Count(), 1);
    EXPECT_EQ(copy.changed.Count(), 0);
}

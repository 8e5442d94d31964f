#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"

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
struct MovedOwner : eng::EventOwner<MovedOwner> {
    Event<MovedOwner, int> moved;
};
struct MovedKind : MovedOwner {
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
    MovedKind k;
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

namespace {
// Subscribes through a member function, as components do.
struct Hearer {
    std::vector<int>* heard = nullptr;
    int tag = 0;
    void Hear(int v) { heard->push_back(tag * 100 + v); }
};
}  // namespace

// An object lent out again and again (an order line) readies its events once: up to the room reserved,
// subscribing, raising, ending and clearing cost nothing, and the handlers are called as without it.
TEST(EventTest, ReservedRoomServesThatManySubscriptionsWithoutMemory) {
    Source source;
    std::vector<int> heard;
    heard.reserve(256);
    Hearer first{&heard, 1}, second{&heard, 2}, third{&heard, 3};
    source.changed.Reserve(3);

    std::size_t before = test_support::AllocationCount();
    for (int round = 0; round < 20; ++round) {
        Connection a = source.changed.Add(&first, &Hearer::Hear);
        Connection b = source.changed.Add(&second, &Hearer::Hear);
        Connection c = source.changed.Add(&third, &Hearer::Hear);
        source.Change(round);
        b.Disconnect();
        source.Change(round);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(source.changed.Count(), 0);
    ASSERT_EQ(heard.size(), 20u * 5u);
    EXPECT_EQ((std::vector<int>(heard.begin(), heard.begin() + 5)),
              (std::vector<int>{100, 200, 300, 100, 300}));
    EXPECT_EQ((std::vector<int>(heard.end() - 5, heard.end())), (std::vector<int>{119, 219, 319, 119, 319}));
}

// A machine subscribes anew every cycle and a buyer every order: ended subscriptions lend their slots to the
// next ones, which must then call only their own handler.
TEST(EventTest, ResubscribingNeedsNoMemoryAndCallsOnlyTheNewHandler) {
    Source source;
    std::vector<int> heard;
    heard.reserve(256);
    Hearer first{&heard, 1}, second{&heard, 2};
    Connection a = source.changed.Add(&first, &Hearer::Hear);
    Connection b = source.changed.Add(&second, &Hearer::Hear);
    a.Disconnect();
    a = source.changed.Add(&first, &Hearer::Hear);   // takes the slot `a` left
    b = source.changed.Add(&second, &Hearer::Hear);  // the list's room for one more, then a slot to spare
    source.Change(0);                                // the first raise makes its scratch list

    std::size_t before = test_support::AllocationCount();
    for (int i = 1; i <= 50; ++i) {
        Hearer& now = i % 2 ? second : first;
        b = source.changed.Add(&now, &Hearer::Hear);  // ends the one held before
        source.Change(i);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(source.changed.Count(), 2);
    // Each raise: the kept first subscription, then the newest, which names whoever it was made for.
    std::vector<int> expected = {100, 200};
    for (int i = 1; i <= 50; ++i) {
        expected.push_back(100 + i);
        expected.push_back((i % 2 ? 200 : 100) + i);
    }
    EXPECT_EQ(heard, expected);
}

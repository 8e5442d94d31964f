// When sleeping routines wake: in the first frame whose clock has reached their time, never before, never
// after, whatever else sleeps, wakes or is stopped meanwhile; and those due in one frame in the order they
// were started, whatever they waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"

using namespace eng;

namespace {

struct Wake {
    std::string tag;
    long frame;
    bool operator==(const Wake&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wake& w) {
    return os << w.tag << "@" << w.frame;
}

struct Sleeper : Component {
    std::vector<Wake>* log = nullptr;
    bool flag = false;
    void Note(const std::string& tag) { log->push_back({tag, RunningEngine().time().frameCount}); }

    Routine Timed(std::string tag, float seconds) {
        co_await Wait(seconds);
        Note(tag);
    }
    Routine Real(std::string tag, float seconds) {
        co_await WaitRealtime(seconds);
        Note(tag);
    }
    Routine Next(std::string tag) {
        co_await NextFrame();
        Note(tag);
    }
    Routine Until(std::string tag, const bool* condition) {
        co_await WaitUntil([condition] { return *condition; });
        Note(tag);
    }
    // Sets the flag when it wakes, so a condition looked at after it in the same frame already holds.
    Routine Raise(std::string tag, float seconds) {
        co_await Wait(seconds);
        flag = true;
        Note(tag);
    }
    Routine Repeat(std::string tag, float every, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait(every);
            Note(tag);
        }
    }
    Routine Nested(std::string tag, float seconds) {
        co_await Timed(tag + "-inner", seconds);
        co_await Wait(seconds);
        Note(tag);
    }
    // Wakes, then starts `count` sleepers of its own.
    Routine Spawn(std::string tag, int count) {
        co_await Wait(0.01f);
        Note(tag);
        for (int i = 0; i < count; ++i) StartRoutine(Timed("spawned", 0.01f));
    }
    Routine Fixed(std::string tag) {
        co_await NextFixedStep();
        Note(tag);
    }
};

class RoutineWakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        sleeper = Make("s");
    }
    Sleeper* Make(const std::string& name) {
        auto* s = engine.ActiveScene()->CreateObject(name)->AddComponent<Sleeper>();
        s->log = &log;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    float dt = 0.01f;
    Engine engine;
    Sleeper* sleeper = nullptr;
    std::vector<Wake> log;
};

}  // namespace

TEST_F(RoutineWakeTest, RoutinesDueInOneFrameWakeInTheOrderTheyWereStarted) {
    struct Case {
        const char* name;
        std::function<void(Sleeper&, const bool*)> start;
        std::vector<Wake> expected;
    };
    const std::vector<Case> cases = {
        {"equal times",
         [](Sleeper& s, const bool*) {
             s.StartRoutine(s.Timed("a", 0.03f));
             s.StartRoutine(s.Timed("b", 0.03f));
             s.StartRoutine(s.Timed("c", 0.03f));
         },
         {{"a", 3}, {"b", 3}, {"c", 3}}},
        // Both are over within frame 3: the earlier start goes first though it is due later.
        {"later time started first",
         [](Sleeper& s, const bool*) {
             s.StartRoutine(s.Timed("late", 0.03f));
             s.StartRoutine(s.Timed("early", 0.025f));
         },
         {{"late", 3}, {"early", 3}}},
        {"different times in time order",
         [](Sleeper& s, const bool*) {
             s.StartRoutine(s.Timed("third", 0.05f));
             s.StartRoutine(s.Timed("first", 0.01f));
             s.StartRoutine(s.Timed("second", 0.02f));
         },
         {{"first", 1}, {"second", 2}, {"third", 5}}},
        {"every kind of wait in one frame",
         [](Sleeper& s, const bool* yes) {
             s.StartRoutine(s.Next("next"));
             s.StartRoutine(s.Real("real", 0.01f));
             s.StartRoutine(s.Until("until", yes));
             s.StartRoutine(s.Timed("timed", 0.01f));
         },
         {{"next", 1}, {"real", 1}, {"until", 1}, {"timed", 1}}},
        {"nested waits add up",
         [](Sleeper& s, const bool*) {
             s.StartRoutine(s.Nested("outer", 0.02f));
             s.StartRoutine(s.Timed("beside", 0.03f));
         },
         {{"outer-inner", 2}, {"beside", 3}, {"outer", 4}}},
    };
    const bool yes = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Sleeper* s = Make(c.name);
        long first = engine.time().frameCount;
        c.start(*s, &yes);
        Frames(6);
        for (Wake& w : log) w.frame -= first;
        EXPECT_EQ(log, c.expected);
    }
}

// A condition is looked at in its routine's turn: one started after the routine that makes it true sees it in
// the same frame, one started before sees it in the next.
TEST_F(RoutineWakeTest, AConditionIsLookedAtInItsTurnAmongTheRoutinesDue) {
    Sleeper* early = Make("early");
    Sleeper* late = Make("late");
    early->StartRoutine(early->Until("before", &sleeper->flag));
    sleeper->StartRoutine(sleeper->Raise("raise", 0.02f));
    late->StartRoutine(late->Until("after", &sleeper->flag));
    Frames(4);
    EXPECT_EQ(log, (std::vector<Wake>{{"raise", 2}, {"after", 2}, {"before", 3}}));
}

TEST_F(RoutineWakeTest, StoppedSleepersNeverWakeAndTheOthersStillWakeOnTime) {
    // Stopping routines from the middle of the queue must leave the rest in order.
    std::vector<RoutineId> ids;
    for (int i = 1; i <= 12; ++i)
        ids.push_back(
            sleeper->StartRoutine(sleeper->Timed("t" + std::to_string(i), 0.01f * static_cast<float>(i))));
    for (int i : {5, 1, 12, 8}) sleeper->StopRoutine(ids[static_cast<std::size_t>(i - 1)]);
    Frames(13);
    std::vector<Wake> expected;
    for (int i : {2, 3, 4, 6, 7, 9, 10, 11}) expected.push_back({"t" + std::to_string(i), i});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.routines().LiveCount(), 0);
}

// Many sleepers with scattered times, some stopped and some started while others wake: each wakes in the
// first frame whose clock reaches its time (as the clock adds up its frames).
TEST_F(RoutineWakeTest, ScatteredSleepersEachWakeInTheFirstFrameThatReachesTheirTime) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> hundredths(0, 60);
    struct Planned {
        RoutineId id;
        double wakeAt;
        long startFrame;
        bool stopped = false;
    };
    std::vector<Planned> planned;
    std::vector<double> clock{0.0};  // the clock at the end of each frame
    auto plan = [&](int n) {
        for (int i = 0; i < n; ++i) {
            float seconds = 0.01f * static_cast<float>(hundredths(rng));
            std::string tag = std::to_string(planned.size());
            double at = engine.time().time + seconds;
            long frame = engine.time().frameCount;
            planned.push_back({sleeper->StartRoutine(sleeper->Timed(tag, seconds)), at, frame});
        }
    };
    plan(200);
    for (int f = 0; f < 80; ++f) {
        if (f % 10 == 3) plan(20);
        if (f % 7 == 2)
            for (int k = 0; k < 5; ++k) {
                const std::size_t i = rng() % planned.size();
                const std::string tag = std::to_string(i);
                bool woke = std::any_of(log.begin(), log.end(), [&](const Wake& w) { return w.tag == tag; });
                sleeper->StopRoutine(planned[i].id);
                planned[i].stopped = planned[i].stopped || !woke;
            }
        Frames(1);
        clock.push_back(engine.time().time);
    }
    std::vector<long> woke(planned.size(), -1);
    for (const Wake& w : log) woke[std::stoul(w.tag)] = w.frame;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        if (planned[i].stopped) {
            EXPECT_EQ(woke[i], -1) << "sleeper " << i << " was stopped";
            continue;
        }
        // One that was due at its start (a wait of 0) still waits for the next frame.
        long expected = -1;
        for (std::size_t f = static_cast<std::size_t>(planned[i].startFrame) + 1; f < clock.size(); ++f)
            if (clock[f] + 1e-5 >= planned[i].wakeAt) {
                expected = static_cast<long>(f);
                break;
            }
        EXPECT_EQ(woke[i], expected) << "sleeper " << i << " due at " << planned[i].wakeAt;
    }
}

TEST_F(RoutineWakeTest, RealTimeWaitsRunWhileGameTimeStands) {
    sleeper->StartRoutine(sleeper->Real("real", 0.03f));
    sleeper->StartRoutine(sleeper->Timed("game", 0.03f));
    engine.time().timeScale = 0;
    Frames(5);
    EXPECT_EQ(log, (std::vector<Wake>{{"real", 3}}));
    engine.time().timeScale = 1;
    Frames(3);
    EXPECT_EQ(log, (std::vector<Wake>{{"real", 3}, {"game", 8}}));
}

TEST_F(RoutineWakeTest, FixedStepWaitersWakeAfterTheNextStepInStartOrder) {
    engine.time().fixedDeltaTime = 0.02f;
    Sleeper* other = Make("other");
    other->StartRoutine(other->Fixed("b"));
    sleeper->StartRoutine(sleeper->Fixed("a"));
    other->StartRoutine(other->Fixed("c"));
    Frames(1);  // 0.01 s: no step yet
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<Wake>{{"b", 2}, {"a", 2}, {"c", 2}}));
}

// Deactivating an object stops exactly its routines, also after some of them ended on their own.
TEST_F(RoutineWakeTest, DeactivationStopsTheObjectsOwnRoutinesOnly) {
    Sleeper* other = Make("other");
    sleeper->StartRoutine(sleeper->Timed("ends", 0.01f));
    sleeper->StartRoutine(sleeper->Repeat("mine", 0.01f, 10));
    other->StartRoutine(other->Repeat("theirs", 0.01f, 3));
    Frames(1);
    sleeper->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(log,
              (std::vector<Wake>{{"ends", 1}, {"mine", 1}, {"theirs", 1}, {"theirs", 2}, {"theirs", 3}}));
    EXPECT_EQ(engine.routines().LiveCount(), 0);

    // The same for a component that stops all it started.
    log.clear();
    sleeper->gameObject().SetActive(true);
    sleeper->StartRoutine(sleeper->Timed("ends", 0.01f));
    sleeper->StartRoutine(sleeper->Repeat("mine", 0.01f, 10));
    Frames(1);
    sleeper->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(log, (std::vector<Wake>{{"ends", 5}, {"mine", 5}}));
}

// Waking many sleepers reuses the queues' room: once the scheduler has held that many, a frame that wakes
// them all allocates nothing.
TEST_F(RoutineWakeTest, WakingSleepersAllocatesNothingOnceTheirNumberWasReached) {
    auto round = [this] {
        for (int i = 0; i < 300; ++i)
            sleeper->StartRoutine(sleeper->Timed("x", 0.01f * static_cast<float>(i % 4 + 1)));
        Frames(5);
    };
    log.reserve(2000);
    round();
    std::size_t before = test_support::AllocationCount();
    round();
    round();
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(log.size(), 900u);
}

// A routine woken in a pass that starts many more makes the scheduler's lists grow while the others due in
// the same pass wait for their turn.
TEST_F(RoutineWakeTest, ARoutineThatStartsManyLeavesTheRestOfThePassIntact) {
    sleeper->StartRoutine(sleeper->Spawn("spawner", 1500));
    for (const char* tag : {"b", "c", "d"}) sleeper->StartRoutine(sleeper->Timed(tag, 0.01f));
    log.reserve(1600);
    Frames(1);
    EXPECT_EQ(log, (std::vector<Wake>{{"spawner", 1}, {"b", 1}, {"c", 1}, {"d", 1}}));
    Frames(1);
    ASSERT_EQ(log.size(), 1504u);
    EXPECT_EQ(log.back(), (Wake{"spawned", 2}));
    EXPECT_EQ(engine.routines().LiveCount(), 0);
}

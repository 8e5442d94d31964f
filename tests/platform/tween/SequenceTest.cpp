// Sequences: placement of appended, joined and inserted items, callback order, loops, kills.
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
namespace tw = eng::tween;

// Holds an engine that moves only when a test steps it, so each check happens at a known time, and
// a log in which callbacks leave their order.
class Sequences : public ::testing::Test {
  protected:
    void SetUp() override { te.Clear(); }
    // The tweens' lambdas refer to locals of the test body, which are gone by now, so the engine
    // must not be updated after this point.
    void TearDown() override { te.Clear(); }
    // Each frame is an update of its own: Step(0.25f, 2) advances 0.5 s in two updates, not in
    // one.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) te.Update(dt, dt);
    }
    // Reads and writes the caller's variable by reference, so that variable must outlive the
    // tween. The linear curve makes the expected value simply the share of the duration that has
    // passed.
    Tween Lin(float& v, float to, float duration) {
        return tw::Float(
                   te, [&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            .SetEase(Ease::Linear);
    }
    void Note(const char* s) { log += log.empty() ? s : std::string(" ") + s; }
    eng::TweenEngine te;  // driven by hand
    std::string log;
};

TEST_F(Sequences, AppendJoinAndInsertPlaceItemsOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = tw::NewSequence(te);
    s.Append(Lin(a, 1, 1.0f))           // 0 .. 1
        .Join(Lin(b, 1, 0.5f))          // 0 .. 0.5
        .Append(Lin(c, 1, 1.0f))        // 1 .. 2
        .Insert(0.5f, Lin(d, 1, 0.5f))  // 0.5 .. 1
        .AppendInterval(0.5f);
    // 1 + 1 + 0.5: the joined and inserted items end inside this span and add nothing.
    EXPECT_FLOAT_EQ(s.TimelineDuration(), 2.5f);

    struct Expect {
        float a, b, c, d;
    };
    const Expect at[] = {
        {0.25f, 0.5f, 0, 0},  // 0.25
        {0.5f, 1, 0, 0},      // 0.5
        {0.75f, 1, 0, 0.5f},  // 0.75
        {1, 1, 0, 1},         // 1.0
        {1, 1, 0.25f, 1},     // 1.25
        {1, 1, 0.5f, 1},      // 1.5
        {1, 1, 0.75f, 1},     // 1.75
        {1, 1, 1, 1},         // 2.0
    };
    for (const Expect& e : at) {
        // The step comes before the checks, so the first row is the state at 0.25 s.
        Step(0.25f);
        EXPECT_FLOAT_EQ(a, e.a);
        EXPECT_FLOAT_EQ(b, e.b);
        EXPECT_FLOAT_EQ(c, e.c);
        EXPECT_FLOAT_EQ(d, e.d);
    }
    EXPECT_TRUE(s.IsActive()) << "the trailing interval is still running";
    // Brings the time from 2.0 to 2.5 s, where the sequence ends and deactivates without a kill.
    Step(0.25f, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, CallbacksAndChildEventsRunInTimelineOrder) {
    float a = 0, b = 0;
    Sequence s = tw::NewSequence(te);
    s.AppendCallback([this] { Note("begin"); })
        .Append(Lin(a, 1, 0.5f).OnStart([this] { Note("a-start"); }).OnComplete([this] { Note("a-done"); }))
        .AppendCallback([this] { Note("middle"); })
        .Append(Lin(b, 1, 0.5f).OnComplete([this] { Note("b-done"); }))
        .InsertCallback(0.75f, [this] { Note("inside-b"); })
        .OnStart([this] { Note("seq-start"); })
        .OnComplete([this] { Note("seq-done"); });
    Step(0.1f);
    EXPECT_EQ(log, "seq-start begin a-start");
    // One step from 0.1 to 0.8 s passes the end of a and the callback at 0.5 and the inserted one
    // at 0.75. They must run in timeline order even though they fall in the same update.
    Step(0.7f);
    EXPECT_EQ(log, "seq-start begin a-start a-done middle inside-b");
    Step(5.0f);
    EXPECT_EQ(log, "seq-start begin a-start a-done middle inside-b b-done seq-done");
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(Sequences, LaterItemsStartFromWhereEarlierOnesLeftTheValue) {
    float v = 0;
    Sequence s = tw::NewSequence(te);
    // The second tween takes its start when it begins, not when it is built: it goes from 2 to 2 +
    // 1. At 1.5 s that gives 2.5, whereas a start taken early would give 0.5.
    s.Append(Lin(v, 2, 1.0f)).Append(Lin(v, 1, 1.0f).SetRelative());
    Step(1.5f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    Step(0.5f);
    EXPECT_EQ(v, 3.0f);
}

TEST_F(Sequences, RestartLoopsRewindTheChildrenAndReplayCallbacks) {
    float v = 0;
    int calls = 0, completions = 0;
    Sequence s = tw::NewSequence(te);
    s.Append(Lin(v, 1, 1.0f)).AppendCallback([&] { ++calls; }).SetLoops(3, LoopType::Restart).OnComplete([&] {
        ++completions;
    });
    // Time beyond the end of a pass carries into the next: 1.25 s is one full pass plus 0.25.
    Step(1.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_EQ(calls, 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_EQ(calls, 2);
    // The total of 3.25 s exceeds the three passes. The value stays at its end without another
    // rewind, and completion is reported once, not per pass.
    Step(1.0f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, YoyoPlaysTheTimelineBackAndForth) {
    float a = 0, b = 0;
    Sequence s = tw::NewSequence(te);
    // The way back counts as a loop, so two loops are one trip out and one back, 4 s in all. At
    // 2.5 s the timeline stands at 1.5 again, which is why the values repeat.
    s.Append(Lin(a, 1, 1.0f)).Append(Lin(b, 1, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1.0f);  // 0.5 s into the way back
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, PrependIntervalAndDelayMoveEverythingLater) {
    float v = 0;
    Sequence s = tw::NewSequence(te);
    s.Append(Lin(v, 1, 1.0f)).PrependInterval(0.5f).SetDelay(0.5f);
    Step(1.0f);
    EXPECT_EQ(v, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The prepended interval belongs to the timeline and the delay does not: 0.5 + 1 = 1.5, though
    // the movement ends after 2 s.
    EXPECT_FLOAT_EQ(s.TimelineDuration(), 1.5f);
}

TEST_F(Sequences, KillingTheSequenceStopsItsChildrenWhichCannotBeKilledAlone) {
    float a = 0, b = 0;
    int kills = 0;
    Tween ta = Lin(a, 1, 1.0f);
    Sequence s = tw::NewSequence(te);
    s.Append(ta).Append(Lin(b, 1, 1.0f)).OnKill([&] { ++kills; });
    Step(0.5f);
    ta.Kill();  // driven by the sequence: ignored
    EXPECT_TRUE(ta.IsActive());
    // Reaching 0.75 after this step shows that the ignored kill did not even pause the child.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    s.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(ta.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(te.ActiveCount(), 0);
}

TEST_F(Sequences, CompleteRunsEveryRemainingCallbackInOrder) {
    float v = 0;
    Sequence s = tw::NewSequence(te);
    s.AppendCallback([this] { Note("1"); })
        .Append(Lin(v, 1, 2.0f))
        .AppendCallback([this] { Note("2"); })
        .AppendInterval(1.0f)
        .AppendCallback([this] { Note("3"); })
        .OnComplete([this] { Note("done"); });
    Step(0.5f);
    // Called 0.5 s into a 3 s timeline. The first callback has already run and must not run again,
    // while the rest still fire in order.
    s.Complete();
    EXPECT_EQ(log, "1 2 3 done");
    EXPECT_EQ(v, 1.0f);
}

TEST_F(Sequences, ACallbackMayKillItsOwnSequence) {
    float v = 0;
    Sequence s = tw::NewSequence(te);
    // The callback captures the handle by reference and kills the sequence from inside its own
    // update. The tween after it must not move, in this step or in the next one.
    s.AppendCallback([&] { s.Kill(); }).Append(Lin(v, 1, 1.0f)).AppendCallback([this] { Note("never"); });
    Step(0.5f);
    Step(1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(log, "");
}

TEST_F(Sequences, ASequenceNestsInAnotherLikeATween) {
    float a = 0, b = 0;
    Sequence inner = tw::NewSequence(te);
    inner.Append(Lin(b, 1, 1.0f)).AppendCallback([this] { Note("inner-end"); });
    Sequence outer = tw::NewSequence(te);
    outer.Append(Lin(a, 1, 0.5f)).Append(inner).AppendCallback([this] { Note("outer-end"); });
    EXPECT_FLOAT_EQ(outer.TimelineDuration(), 1.5f);
    Step(1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(log, "");
    // Both closing callbacks fall at 1.5 s, and the inner one has to run first because its
    // sequence ends before the outer one goes on.
    Step(0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, "inner-end outer-end");
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace

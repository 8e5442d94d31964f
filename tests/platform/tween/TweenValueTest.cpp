// Tweens of free values, driven by hand (no engine frame): timing, loops, clocks, callbacks, kills, handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
namespace tw = eng::tween;

// Calls te.Update directly, with no scene or frame around it, so each test controls exactly how
// much time passes. Step feeds the same amount to the scaled and unscaled clocks; tests that need
// them to differ call Update themselves.
class TweenValues : public ::testing::Test {
  protected:
    void SetUp() override { te.Clear(); }
    void TearDown() override { te.Clear(); }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) te.Update(dt, dt);
    }
    // The getter and setter hold a reference to v, so v has to outlive every step the tween takes.
    Tween FloatOf(float& v, float to, float duration) {
        return tw::Float(
            te, [&v] { return v; }, [&v](float x) { v = x; }, to, duration);
    }
    eng::TweenEngine te;  // driven by hand
};

TEST_F(TweenValues, FollowsItsEaseAndLandsExactlyOnTheTarget) {
    float v = 0.1f;
    Tween t = FloatOf(v, 0.7f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // 0.1 + 0.25 * 0.6 = 0.25.
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    Step(0.25f, 3);
    // Exact equality: the last step must deliver the target itself, not a sum that rounds close to
    // it.
    EXPECT_EQ(v, 0.7f);
    EXPECT_FALSE(t.IsActive());

    float w = 0.0f;
    FloatOf(w, 2.0f, 1.0f);  // default ease: OutQuad
    Step(0.5f);
    // OutQuad at the halfway point is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(w, 2.0f * 0.75f, 1e-6f);
}

TEST_F(TweenValues, DelayReadsTheStartValueWhenItEnds) {
    float v = 0.0f;
    int starts = 0;
    FloatOf(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(0.25f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(starts, 0);
    v = 4.0f;  // changed by someone else while the tween waits
    // The delay runs out exactly here, so the getter is read now and gives 4, not the 0 from
    // creation time. Half a second later the value is 4 + 0.5 * 6 = 7.
    Step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(v, 4.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 7.0f);
    Step(0.5f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenValues, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float elapsed;
        float expected;
        bool active;
    };
    // In a Yoyo every second loop runs backwards: 11.25 s is a quarter into the twelfth loop,
    // hence 0.75, and an even number of loops ends at 0. Incremental starts each loop where the
    // last one ended, so 2.5 s gives 2.5. A loop count of -1 does not end.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25f, 0.25f, true},    {2, LoopType::Restart, 2.0f, 1.0f, false},
        {2, LoopType::Yoyo, 1.25f, 0.75f, true},       {2, LoopType::Yoyo, 2.0f, 0.0f, false},
        {3, LoopType::Yoyo, 3.0f, 1.0f, false},        {3, LoopType::Incremental, 2.5f, 2.5f, true},
        {3, LoopType::Incremental, 3.0f, 3.0f, false}, {-1, LoopType::Restart, 10.25f, 0.25f, true},
        {-1, LoopType::Yoyo, 11.25f, 0.75f, true},     {1, LoopType::Yoyo, 5.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        // The endless cases leave a tween running that refers to the previous round's v, so it has
        // to go before the next Step.
        te.Clear();
        float v = 0.0f;
        int completions = 0;
        Tween t = FloatOf(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        // The elapsed times are multiples of 0.25, which floats hold exactly, so the cast loses
        // nothing: 1.25 s is 5 steps.
        Step(0.25f, static_cast<int>(c.elapsed / 0.25f));
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type)
                                        << " after " << c.elapsed);
        EXPECT_NEAR(v, c.expected, 1e-5f);
        EXPECT_EQ(t.IsActive(), c.active);
        // OnComplete belongs to the whole tween and does not fire at the end of each loop.
        EXPECT_EQ(completions, c.active ? 0 : 1);
    }
}

TEST_F(TweenValues, RelativeAddsToTheStartAndFromPlaysBackToIt) {
    float v = 2.0f;
    FloatOf(v, 3.0f, 1.0f).SetRelative();
    Step(0.5f, 2);
    // The 3 is an offset here: 2 + 3 = 5.
    EXPECT_EQ(v, 5.0f);

    float w = 2.0f;
    FloatOf(w, 8.0f, 1.0f).SetEase(Ease::Linear).From();
    Step(0.25f);
    // From swaps the ends: the value starts at 8 and returns to the 2 it had, so a quarter of the
    // way is 8 - 0.25 * 6 = 6.5.
    EXPECT_FLOAT_EQ(w, 6.5f);
    Step(0.25f, 3);
    EXPECT_EQ(w, 2.0f);
}

TEST_F(TweenValues, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    bool scaledCall = false, realCall = false;
    FloatOf(scaled, 1.0f, 1.0f);
    FloatOf(unscaled, 1.0f, 1.0f).SetUpdate(true);
    tw::DelayedCall(te, 0.5f, [&] { scaledCall = true; });
    tw::DelayedCall(
        te, 0.5f, [&] { realCall = true; }, true);
    // A paused game: scaled time stands still while real time runs.
    for (int i = 0; i < 4; ++i) te.Update(0.0f, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(realCall);
    // Now only scaled time passes, and its first 0.5 s is what the waiting call needed.
    te.Update(0.5f, 0.0f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenValues, DelayedCallFiresOnceAfterItsTime) {
    int calls = 0;
    Tween d = tw::DelayedCall(te, 0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(d.IsActive());
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    // Three more seconds show that the call does not repeat.
    Step(1.0f, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.IsActive());
}

// S, U, C and K stand for the start, update, complete and kill callbacks. A plain kill skips the
// completion and leaves the value where it was; every other ending makes one last update at the
// target, then completes, then kills.
TEST_F(TweenValues, CallbacksFireInOrderForEachWayOfEnding) {
    enum class End { Runs, Kill, KillCompleting, Complete };
    struct Case {
        End end;
        const char* expected;
        float value;
    };
    const Case cases[] = {
        {End::Runs, "S U U C K", 1.0f},
        {End::Kill, "S U K", 0.5f},
        {End::KillCompleting, "S U U C K", 1.0f},
        {End::Complete, "S U U C K", 1.0f},
    };
    for (const Case& c : cases) {
        te.Clear();
        float v = 0.0f;
        std::string log;
        auto note = [&log](const char* s) { log += log.empty() ? s : std::string(" ") + s; };
        Tween t = FloatOf(v, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { note("S"); })
                      .OnUpdate([&] { note("U"); })
                      .OnComplete([&] { note("C"); })
                      .OnKill([&] { note("K"); });
        // Half the duration, so each case has logged S U before its ending is applied.
        Step(0.5f);
        if (c.end == End::Kill) t.Kill();
        if (c.end == End::KillCompleting) t.Kill(true);
        if (c.end == End::Complete) t.Complete();
        // Lets the undisturbed case finish and proves that the others fire nothing more once
        // ended.
        Step(0.5f, 2);
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.end);
        EXPECT_EQ(v, c.value) << static_cast<int>(c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenValues, CompletionMayKillItselfAndOthersAndStartNewTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int aKills = 0, bKills = 0;
    Tween ta, tb, tc;
    ta = FloatOf(a, 1.0f, 0.5f).OnKill([&] { ++aKills; });
    tb = FloatOf(b, 1.0f, 2.0f).SetEase(Ease::Linear).OnKill([&] { ++bKills; });
    // Attached only after both handles are assigned. The lambda refers to the handles themselves,
    // so it sees their values at completion time.
    ta.OnComplete([&] {
        ta.Kill();  // already finishing: harmless
        tb.Kill();
        tc = FloatOf(c, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_EQ(a, 1.0f);
    // Killing itself from its own completion must not make the kill callback fire twice.
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(bKills, 1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_EQ(c, 0.0f);  // started during the update: moves from the next one
    float bAtKill = b;
    Step(0.5f);
    EXPECT_EQ(b, bAtKill);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // Only tc is left: ta completed and tb was killed.
    EXPECT_EQ(te.ActiveCount(), 1);
}

TEST_F(TweenValues, KillAllFromInsideAnUpdateStopsEveryone) {
    std::vector<float> values(5, 0.0f);
    int kills = 0;
    for (float& v : values) FloatOf(v, 1.0f, 1.0f).OnKill([&] { ++kills; });
    // A sixth tween, sharing values[2] and carrying no kill callback. That is why kills ends at 5
    // although six tweens stop.
    FloatOf(values[2], 1.0f, 1.0f).OnUpdate([&] { te.KillAll(); });
    Step(0.25f);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(te.ActiveCount(), 0);
    std::vector<float> frozen = values;
    Step(0.25f);
    // A step after the kill must not write to any of the values.
    EXPECT_EQ(values, frozen);
}

TEST_F(TweenValues, DeadHandlesAreHarmless) {
    // A handle that never belonged to a tween: setters can still be chained on it and do nothing.
    Tween empty;
    empty.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([] {}).Kill();
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());

    float a = 0.0f, b = 0.0f;
    Tween old = FloatOf(a, 1.0f, 0.25f);
    Step(0.25f);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = FloatOf(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The rest only means something if both handles point at the same record, so the test stops
    // here otherwise.
    ASSERT_EQ(fresh.Index(), old.Index()) << "the record is reused";
    bool oldCallback = false;
    // If any of these reached the fresh tween, it would be paused, loop endlessly or carry the
    // wrong callback. The checks below rule out each.
    old.SetEase(Ease::InQuad).SetLoops(-1).OnComplete([&] { oldCallback = true; }).Pause();
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    Step(0.5f, 2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(oldCallback);
    EXPECT_EQ(old.Duration(), 0.0f);
}

TEST_F(TweenValues, KillByTargetStopsOnlyThatTargetsTweens) {
    // Only the addresses matter: they serve as identities to kill by, and the ints are never read.
    int ta = 0, tb = 0;
    float a1 = 0, a2 = 0, b1 = 0;
    FloatOf(a1, 1.0f, 1.0f).SetTarget(&ta);
    FloatOf(a2, 1.0f, 1.0f).SetTarget(&ta);
    FloatOf(b1, 1.0f, 1.0f).SetTarget(&tb).SetEase(Ease::Linear);
    Step(0.25f);
    // Completes both tweens before removing them, which is why their values jump to 1 after a
    // quarter of the time.
    EXPECT_EQ(tw::Kill(te, &ta, true), 2);
    EXPECT_EQ(a1, 1.0f);
    EXPECT_EQ(a2, 1.0f);
    // Nothing with this target is left, so a second kill counts 0.
    EXPECT_EQ(tw::Kill(te, &ta), 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b1, 0.5f);
    EXPECT_EQ(te.ActiveCount(), 1);
}

TEST_F(TweenValues, PausedTweensHoldTheirPlace) {
    float v = 0.0f;
    Tween t = FloatOf(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // A full second passes, as long as the whole tween, and must not count.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Step(0.25f);
    // Continues from the 0.25 s it had reached, not from the time that passed meanwhile.
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenValues, ColourAlphaAndVectorValues) {
    eng::Color c{1, 0.5f, 0.25f, 1};
    auto getC = [&c] { return c; };
    auto setC = [&c](eng::Color x) { c = x; };
    // The getter and setter handle the whole colour, yet only alpha may change. Each step
    // therefore has to read the current colour again instead of writing back the one from the
    // start.
    tw::Alpha(te, getC, setC, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    c.g = 0.9f;  // another writer's change survives the alpha tween
    Step(0.5f);
    EXPECT_EQ(c, (eng::Color{1, 0.9f, 0.25f, 0}));

    tw::Color(te, getC, setC, eng::Color{0, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Red goes from 1 to 0 and alpha from 0 to 1, so both pass 0.5 at the middle.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    Step(0.5f);
    EXPECT_EQ(c, (eng::Color{0, 0, 0, 1}));

    eng::Vec2 offset{0, 0.5f};
    tw::Vector2(
        te, [&] { return offset; }, [&](eng::Vec2 v) { offset = v; }, eng::Vec2{0, 1.75f}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear);
    Step(1.0f);
    // Relative, so the target is added to the start: 0.5 + 1.75 = 2.25.
    EXPECT_EQ(offset, (eng::Vec2{0, 2.25f}));

    std::vector<float> seen;
    tw::Value(te, 3.0f, 0.0f, 3.0f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    Step(1.0f, 3);
    // One entry per step and no 3 at the front: creating the tween does not call the setter with
    // the start value.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 1.0f, 0.0f}));
}

}  // namespace

namespace {
TEST_F(TweenValues, GettersAndSettersTooLargeToKeepInlineStillRun) {
    // Captures of up to 24 bytes stay inside the record; these carry 32 and go to the heap, counted.
    struct Big {
        // 24 bytes of padding plus an 8-byte pointer on a 64-bit platform bring the struct to 32.
        double pad[3];
        float* target;
    };
    float v = 1;
    Big getterState{{0, 0, 0}, &v}, setterState{{0, 0, 0}, &v};
    long before = te.Stats().heapCallbacks;
    tw::Float(
        te, [getterState] { return *getterState.target; },
        [setterState](float x) { *setterState.target = x; }, 3.0f, 1.0f)
        .SetEase(Ease::Linear);
    // One for the getter and one for the setter, which are stored separately.
    EXPECT_EQ(te.Stats().heapCallbacks, before + 2);
    Step(0.5f);
    // Halfway from 1 to 3. The 1 can only have been read through the pointer in the getter's
    // copied state.
    EXPECT_NEAR(v, 2.0f, 1e-6f) << "the start value came through the getter";
    Step(0.5f);
    EXPECT_EQ(v, 3.0f);
}
}  // namespace

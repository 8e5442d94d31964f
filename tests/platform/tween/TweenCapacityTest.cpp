// After the reservation the game asks for, running its 1250 tweens allocates nothing: counted with a global
// operator new replacement, so any allocation anywhere in the library shows up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::Vec3;
namespace tw = eng::tween;

// Gives each test an engine with an active scene and 250 objects to tween. te is the tween engine
// that belongs to that engine, so engine.Frame is what advances the tweens started here.
class TweenCapacity : public ::testing::Test {
  protected:
    // The scene has to be active before the loop, which creates the objects through it. The object
    // list also grows here, ahead of any allocation count.
    TweenCapacity() {
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        te.Clear();
        for (int i = 0; i < 250; ++i) objects.push_back(engine.ActiveScene()->CreateObject("o"));
    }
    ~TweenCapacity() override { te.Clear(); }

    // A frame's worth of the game's kinds of tween: moves, hops, punches, paths, values, delayed calls, and
    // completions that start the next tween.
    void StartWave(int count) {
        static const Vec3 arc[] = {{0, 1, 0}, {1, 2, 0}, {2, 1, 0}, {3, 0, 0}};
        for (int i = 0; i < count; ++i) {
            // A wave larger than 250 wraps around, so one object carries several tweens at once:
            // object 0 gets i = 0, 250 and 500, which are kinds 0, 4 and 2.
            GameObject& o = *objects[static_cast<std::size_t>(i) % objects.size()];
            switch (i % 6) {
                case 0:
                    tw::LocalJump(o, {1, 0, 0}, 1, 1, 0.66f).SetEase(Ease::Linear).OnComplete([this, &o] {
                        ++completions;
                        // This follow-up has no callback of its own, so each i still adds exactly
                        // one to completions.
                        tw::Scale(o, 1.0f, 0.1f);
                    });
                    break;
                case 1:
                    tw::PunchScale(o, {0.4f, 0.4f, 0.4f}, 0.66f, 5, 1).OnComplete([this] { ++completions; });
                    break;
                case 2:
                    tw::LocalPath(o, arc, 0.66f).SetEase(Ease::InSine).OnComplete([this] { ++completions; });
                    break;
                case 3:
                    tw::LocalRotate(o, {0, 360, 0}, 0.5f).SetRelative().OnComplete([this] { ++completions; });
                    break;
                case 4:
                    tw::Value(te, 0, 1, 0.4f, [this](float v) { sink += v; }).OnComplete([this] {
                        ++completions;
                    });
                    break;
                default:
                    tw::DelayedCall(
                        te, 0.3f, [this] { ++completions; }, true);
                    break;
            }
        }
    }

    // The engine must stay declared above te, because members are initialised in declaration order
    // and te is looked up from it.
    eng::Engine engine;
    eng::TweenEngine& te = eng::TweenEngine::Of(engine);
    std::vector<GameObject*> objects;
    int completions = 0;
    float sink = 0;
};

TEST_F(TweenCapacity, TheGamesReservationRunsItsTweensWithoutAllocating) {
    te.SetCapacity(1250, 312);
    // Reset after reserving, so that growths and peakLive describe only what follows.
    te.ResetStats();
    // Warm-up: the engine's own frame bookkeeping may allocate once.
    engine.Frame(0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    StartWave(1200);  // with the scale tweens started by completions, the peak stays within 1250
    // 60 frames make 0.96 s, enough for the longest chain: a 0.66 s jump plus its 0.1 s scale. By
    // the time the 200 scales start, the values, rotations and delayed calls have ended.
    for (int i = 0; i < 60; ++i) engine.Frame(0.016f);
    long allocations = static_cast<long>(test_support::AllocationCount()) - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(completions, 1200);
    EXPECT_EQ(te.ActiveCount(), 0);
    eng::TweenStats s = te.Stats();
    EXPECT_EQ(s.growths, 0);
    // The whole wave starts before the first frame, so all 1200 are live together at that moment.
    EXPECT_GE(s.peakLive, 1200);
    EXPECT_LE(s.peakLive, 1250 + 312);
}

TEST_F(TweenCapacity, SequencesAndCallbacksWithinTheReservationAllocateNothing) {
    te.SetCapacity(1250, 312);
    te.ResetStats();
    engine.Frame(0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (int i = 0; i < 300; ++i) {
        GameObject& o = *objects[static_cast<std::size_t>(i) % objects.size()];
        tw::NewSequence(te)
            .Append(tw::Scale(o, 1.2f, 0.2f))
            .Join(tw::LocalMoveY(o, 1.0f, 0.2f))
            .AppendCallback([this] { ++completions; })
            .Append(tw::Scale(o, 1.0f, 0.2f))
            .OnComplete([this] { ++completions; });
    }
    // Each sequence lasts 0.4 s, since the joined move runs alongside the first scale; 40 frames
    // give 0.64 s.
    for (int i = 0; i < 40; ++i) engine.Frame(0.016f);
    EXPECT_EQ(static_cast<long>(test_support::AllocationCount()) - before, 0);
    // 300 sequences with two counts each, one from the appended callback and one from OnComplete.
    EXPECT_EQ(completions, 600);
    EXPECT_EQ(te.Stats().growths, 0);
}

TEST_F(TweenCapacity, GrowingPastTheReservationWorksAndIsCounted) {
    // The capture has to exist before the loop that triggers the growth message.
    eng::LogCapture log;
    te.ResetStats();
    int reserved = te.Stats().records;
    float sink2 = 0;
    // Starting 300 more than the current number of records forces growth whatever the default
    // reservation is.
    for (int i = 0; i < reserved + 300; ++i) tw::Value(te, 0, 1, 0.1f, [&sink2](float v) { sink2 += v; });
    EXPECT_GT(te.Stats().growths, 0);
    EXPECT_TRUE(log.Contains("grew"));
    int done = 0;
    // Started after the growth, to show that the enlarged storage still runs new tweens.
    tw::DelayedCall(te, 0.2f, [&] { ++done; });
    for (int i = 0; i < 20; ++i) engine.Frame(0.016f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(te.ActiveCount(), 0);
}

TEST_F(TweenCapacity, LargeCapturesFallBackToTheHeapAndStillRun) {
    long before = te.Stats().heapCallbacks;
    std::vector<int> big(16, 1);
    std::function<void()> f1 = [] {}, f2 = [] {}, f3 = [] {};
    int sum = 0;
    // The lambda holds a vector, three std::function objects and a reference, too much to be kept
    // inline. The sum of 16 comes from the captured copy of the vector.
    tw::DelayedCall(te, 0.1f, [big, f1, f2, f3, &sum] { sum = static_cast<int>(big.size()); });
    EXPECT_EQ(te.Stats().heapCallbacks, before + 1);
    for (int i = 0; i < 10; ++i) engine.Frame(0.016f);
    EXPECT_EQ(sum, 16);
}

}  // namespace

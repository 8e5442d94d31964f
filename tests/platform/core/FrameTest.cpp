/*
 * Drives an Engine through frames of given lengths and checks what happens in each and in which
 * order. Components and phase hooks write to a log of strings, and the tests compare that log, or
 * the active scene, with what is expected. The frame length is passed in by hand, so the number of
 * fixed steps does not depend on a real clock.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace eng;

namespace {
// The log starts out null and every tick writes through it unchecked, so a test must set it before
// the first frame.
struct Ticker : Component {
    std::vector<std::string>* log = nullptr;
    void Update(float) override { log->push_back("update"); }
    void FixedUpdate() override { log->push_back("fixed"); }
    void LateUpdate(float) override { log->push_back("late"); }
};
struct Quiet : Component {};
// The empty body is enough: what counts is that the function is overridden, not what it does.
struct EnterOnly : Component {
    void OnTriggerEnter(Collider&) override {}
};
}  // namespace

TEST(FrameTest, OrderOfOneFrameAndFixedStepCount) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("t", 1));
    std::vector<std::string> log;
    auto* t = engine.ActiveScene()->CreateObject("o")->AddComponent<Ticker>();
    t->log = &log;
    engine.AddPhaseHook(Engine::Phase::Physics, [&](float) { log.push_back("physics"); });
    engine.AddPhaseHook(Engine::Phase::Tweens, [&](float) { log.push_back("tweens"); });
    engine.AddPhaseHook(Engine::Phase::Render, [&](float) { log.push_back("render"); });
    engine.Frame(0.045f);  // two fixed steps of 0.02 s fit
    // Physics runs after each fixed step, before the next one, while the later phases run once for
    // the whole frame.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "physics", "fixed", "physics", "update", "tweens",
                                             "late", "render"}));
    log.clear();
    engine.Frame(0.016f);  // accumulator 0.005 + 0.016 = 0.021: one step
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 1);
}

TEST(FrameTest, OnlyOverriddenTicksAreVisited) {
    EXPECT_EQ(TicksOf<Quiet>(), 0);
    EXPECT_EQ(TicksOf<Ticker>(), Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate);
    EXPECT_EQ(TicksOf<EnterOnly>(), Component::kTriggerEnter);
}

TEST(FrameTest, SceneLoadHappensAtEndOfFrameAndPersistentObjectsSurvive) {
    Engine engine;
    int built = 0;
    engine.SetSceneFactory(
        [&](int index) {
            ++built;
            auto s = std::make_unique<Scene>("s" + std::to_string(index), index);
            s->CreateObject("marker");
            return s;
        },
        3);
    ASSERT_TRUE(engine.LoadSceneNow(1));
    GameObject* keeper = engine.ActiveScene()->CreateObject("keeper");
    engine.DontDestroyOnLoad(*keeper);
    engine.LoadScene(2);
    // LoadScene only asks for the switch, so scene 1 stays active until the next frame has run.
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 1);
    engine.Frame(0.016f);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 2);
    // The same pointer is expected, so the object itself must move over, not a copy of it.
    EXPECT_EQ(engine.PersistentScene().FindByPath("keeper"), keeper);
    auto load = engine.LoadSceneAsync(1);
    engine.Frame(0.016f);
    // An asynchronous load is not done after its first frame, only after the second.
    EXPECT_FALSE(load->isDone);
    engine.Frame(0.016f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 1);
    // Scenes 1, 2 and 1 again: going back to a scene builds it anew.
    EXPECT_EQ(built, 3);
    LogCapture capture;
    EXPECT_FALSE(engine.LoadSceneNow(7));
    EXPECT_TRUE(capture.Contains("no scene with build index 7"));
}

TEST(FrameTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    Engine engine;
    std::vector<std::string> log;
    // Captured by reference, so the first hook sees the token that is assigned only after that
    // hook was added.
    EventToken second = 0;
    // Adding many hooks from inside a hook grows the list under the running one.
    engine.AddPhaseHook(Engine::Phase::Tweens, [&](float) {
        log.push_back("first");
        if (log.size() == 1)
            for (int i = 0; i < 64; ++i) engine.AddPhaseHook(Engine::Phase::Tweens, [](float) {});
        // The second frame removes the same token again, which must do no harm.
        engine.RemovePhaseHook(second);
    });
    second = engine.AddPhaseHook(Engine::Phase::Tweens, [&](float) { log.push_back("second"); });
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    // The removed hook does not run even in the frame that removes it, although its turn was still
    // to come.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

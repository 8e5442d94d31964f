/*
 * Checks when routines started by a component run, wait and stop. The fixture makes one object
 * with a Runner whose routines write to a log, and the tests advance the engine by frames of 0.01
 * s and compare the log or the number of live routines. Starting a routine runs it at once up to
 * its first wait; after that it moves on only inside a frame. Switching an object off ends its
 * routines at once, destroying it ends them with the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"

using namespace eng;

namespace {
struct Runner : Component {
    std::vector<std::string>* log = nullptr;
    // Never ends by itself, so it stays live until something stops it, and the log size tells how
    // often it woke.
    Routine Ticking(float every) {
        for (int i = 0;; ++i) {
            log->push_back("tick" + std::to_string(i));
            co_await Wait(every);
        }
    }
    Routine Inner() {
        log->push_back("inner-start");
        co_await NextFrame();
        log->push_back("inner-end");
    }
    Routine Outer() {
        log->push_back("outer-start");
        co_await Inner();
        log->push_back("outer-end");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        obj = engine.ActiveScene()->CreateObject("o");
        runner = obj->AddComponent<Runner>();
        // Must be set before a routine starts, as the bodies write to it without a check.
        runner->log = &log;
    }
    void Frames(int n, float dt = 0.01f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    Engine engine;
    GameObject* obj = nullptr;
    Runner* runner = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(RoutineTest, WaitCountsScaledTime) {
    runner->StartRoutine(runner->Ticking(0.05f));
    EXPECT_EQ(log.size(), 1u);  // runs at once up to its first wait
    Frames(4);                  // 0.04 s
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.05 s
    EXPECT_EQ(log.size(), 2u);
    engine.time().timeScale = 0.5f;
    // At half speed a frame adds 0.005 s of game time, so the next 0.05 s take ten frames instead
    // of five.
    Frames(9);  // 0.045 s of game time
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    runner->StartRoutine(runner->Ticking(0.01f));
    Frames(3);
    std::size_t before = log.size();
    obj->SetActive(false);
    EXPECT_EQ(engine.routines().LiveCount(), 0);
    Frames(5);
    // Switching the object on again does not bring the stopped routines back.
    obj->SetActive(true);
    Frames(5);
    EXPECT_EQ(log.size(), before);
}

TEST_F(RoutineTest, DestroyStopsRoutines) {
    runner->StartRoutine(runner->Ticking(0.01f));
    obj->Destroy();
    Frames(1);  // the object goes at the end of this frame
    EXPECT_EQ(engine.routines().LiveCount(), 0);
    // Counted after the frame, since the routine may still tick in the frame that ends with its
    // object's removal.
    std::size_t atDestroy = log.size();
    Frames(3);
    EXPECT_EQ(log.size(), atDestroy);
}

TEST_F(RoutineTest, DestroyingASubtreeStopsTheRoutinesOfEveryObjectInItOnly) {
    // obj -> [a -> [b], c]; d beside it keeps running.
    Scene& scene = *engine.ActiveScene();
    GameObject* a = scene.CreateObject("a", obj);
    GameObject* b = scene.CreateObject("b", a);
    GameObject* c = scene.CreateObject("c", obj);
    GameObject* d = scene.CreateObject("d");
    std::vector<std::string> outside;
    for (GameObject* o : {a, b, c, d}) {
        auto* r = o->AddComponent<Runner>();
        // d gets a log of its own, so its ticks cannot be mistaken for those of the destroyed
        // tree.
        r->log = o == d ? &outside : &log;
        r->StartRoutine(r->Ticking(0.01f));
    }
    runner->StartRoutine(runner->Ticking(0.01f));
    EXPECT_EQ(engine.routines().LiveCount(), 5);
    obj->Destroy();
    Frames(1);
    // Four of the five go with obj, its own and those of a, b and c; the one left is d's.
    EXPECT_EQ(engine.routines().LiveCount(), 1);
    std::size_t atDestroy = log.size();
    std::size_t outsideAtDestroy = outside.size();
    Frames(3);
    EXPECT_EQ(log.size(), atDestroy);
    EXPECT_GT(outside.size(), outsideAtDestroy);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    Frames(1);
    // The outer routine goes on in the same frame in which the inner one ends, without waiting for
    // another.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_EQ(engine.routines().LiveCount(), 0);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartRoutines) {
    obj->SetActive(false);
    // An id of 0 means nothing was started. The empty log also shows that calling Ticking does not
    // yet run its body.
    EXPECT_EQ(runner->StartRoutine(runner->Ticking(0.01f)), 0u);
    EXPECT_TRUE(log.empty());
}

// The frames of components' routines come from their engine and are reused once a routine ends, so the
// short routines a game starts all the time cost no memory once the first of each size has run.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"

using namespace eng;

namespace {

struct Worker : Component {
    int steps = 0;
    Routine Inner() {
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Routine Outer(int waits) {
        for (int i = 0; i < waits; ++i) co_await NextFrame();
        co_await Inner();
    }
};

struct Stage {
    Stage() {
        engine.SetActiveScene(std::make_unique<Scene>("t", 1));
        worker = engine.ActiveScene()->CreateObject("o")->AddComponent<Worker>();
    }
    RoutineFrames& frames() { return engine.routines().frames(); }
    Engine engine;
    Worker* worker = nullptr;
};

}  // namespace

TEST(RoutineFrameTest, EndedRoutinesLendTheirFramesToTheNextOnes) {
    Stage stage;
    auto round = [&stage] {
        stage.worker->StartRoutine(stage.worker->Outer(1));
        stage.worker->StartRoutine(stage.worker->Outer(2));
        for (int f = 0; f < 4; ++f) stage.engine.Frame(0.01f);
    };
    round();  // the first frames of each size, and the scheduler's records
    EXPECT_EQ(stage.frames().LiveCount(), 0u);
    std::size_t kept = stage.frames().SpareCount();
    EXPECT_GE(kept, 2u);  // an outer and an inner frame at least

    std::size_t before = test_support::AllocationCount();
    for (int i = 0; i < 50; ++i) round();
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(stage.worker->steps, 51 * 4);
    EXPECT_EQ(stage.frames().LiveCount(), 0u);
    EXPECT_EQ(stage.frames().SpareCount(), kept);
}

TEST(RoutineFrameTest, AFrameMayOutliveItsEngine) {
    Routine made;
    {
        Stage stage;
        made = stage.worker->Outer(1);  // never started: the frame stays with whoever holds the routine
        stage.worker->StartRoutine(stage.worker->Outer(5));  // still waiting when the engine goes
        stage.engine.Frame(0.01f);
        EXPECT_EQ(stage.frames().LiveCount(), 2u);
    }
    // Its engine is gone: the frame goes back to the heap (the sanitizers check it).
    made = Routine();

    // A component in no scene has no engine: its routines still run on frames of their own.
    Worker loose;
    Routine alone = loose.Inner();
    EXPECT_TRUE(alone.Valid());
}

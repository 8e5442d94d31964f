/*
 * Runs a log conveyor in simulated time and checks the log's ride, the stops at a full pile, the
 * lumberjacks' timing and the regrowth of the trees. Each test sets the speed record, calls
 * MakeLine, adds any lumberjacks or trees, and then initialises the controller, because the
 * scenario prepares what it has been given at that point. MakeLine fills the three pointers the
 * tests work with: the production, its scenario and its output pile. The tests then start the
 * line, step the clock and read the state of these objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "Subscriptions.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "player/AnimationsController.h"
#include "production/LogsProduction.h"
#include "production/LogsScenario.h"

namespace {

// Idle and a chop loop: the states the lumberjacks switch between. Outlives every scene of the process.
eng::AnimatorController& Chop() {
    static eng::AnimatorController chop;
    // The states are filled in on the first call only; later calls return the same object.
    // Animators keep its address, so it must not be a local that dies with a test.
    if (chop.states.empty()) {
        for (const char* name : {"Idle", "Hit"}) {
            eng::AnimatorState state;
            state.name = name;
            chop.states.push_back(state);
        }
        chop.defaultState = "Idle";
    }
    return chop;
}

class LogsProductionTest : public ProductionFixture {
  protected:
    // One log in and one log out per cycle, looping. Sets line, belt and pile but does not
    // initialise them, so a test can still add trees or lumberjacks before
    // controller->Initialize().
    LogsProduction* MakeLine(int pilePoints) {
        line = MakeProduction<LogsProduction, LogsScenario>("LogLine", ProductionType::Conveyour, &speed,
                                                            pilePoints, ContainerType::Production_Logs);
        line->productionSystem.itemFrom.ItemType = ItemType::Log;
        line->productionSystem.itemFrom.Count = 1;
        line->productionSystem.itemTo.ItemType = ItemType::Log;
        line->productionSystem.itemTo.Count = 1;
        line->isLoop = true;
        // The cast holds because MakeProduction was asked for a LogsScenario just above.
        belt = static_cast<LogsScenario*>(line->scenario);
        belt->tree = Place("Tree", {-4, 0, 0});
        belt->startPoint = Place("BeltStart", {-2, 1, 0});
        belt->endPoint = Place("BeltEnd", {2, 1, 0});
        pile = line->productionContainer;
        return line;
    }
    // Takes a world position and puts the object below the line, so line has to be set first.
    eng::GameObject* Place(const char* name, eng::Vec3 at) {
        eng::GameObject* o = scene->CreateObject(name, &line->gameObject());
        o->transform().SetPosition(at);
        return o;
    }

    // These three are null until MakeLine runs. They point to components of objects in the scene,
    // which the test does not delete.
    LogsProduction* line = nullptr;
    LogsScenario* belt = nullptr;
    Container* pile = nullptr;
};

TEST_F(LogsProductionTest, ALogRidesTheBeltAndLeavesAtItsEnd) {
    test_support::Subscriptions held;
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f);
    MakeLine(10);
    controller->Initialize();
    double landed = -1;
    held += pile->OnAddItem.Add([&](Container*) { landed = Now(); });
    // Negative values mean that the cycle has not ended yet; the ASSERT_GE below would catch a
    // handler that never ran.
    float leftAt = -1, scrolled = -1;
    held += belt->OnCycleDoneAction.Add([&] {  // before the production puts its output out
        leftAt =
            eng::Distance(line->workPoint->transform().Position(), belt->endPoint->transform().Position());
        scrolled = belt->BeltOffset().y;
    });

    line->StartProduction();
    Run(1.6f);  // half the cycle on the belt, then the log jumps off the tree
    CollectableItem* riding = belt->RidingLog();
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(riding->ItemConfig().ItemType, ItemType::Log);
    // The log hangs on the work point, which travels along the belt and carries it. That is why
    // the work point's distance to the belt end is measured above.
    EXPECT_EQ(riding->gameObject().Parent(), &line->workPoint->gameObject());
    EXPECT_GT(belt->BeltOffset().y, 0.0f);

    // Brings the clock to 3.05 s, just past the end of the 3 s cycle.
    Run(1.45f);
    ASSERT_GE(leftAt, 0.0f);
    EXPECT_LT(leftAt, 0.05f);
    EXPECT_EQ(belt->RidingLog(), nullptr);
    EXPECT_FALSE(riding->gameObject().ActiveSelf());  // the riding log is only a visual: back in the pool
    EXPECT_NEAR(scrolled, 1.75f, 0.01f);              // one scroll per cycle

    ASSERT_TRUE(RunUntil([&] { return landed >= 0; }, 1.0f));
    // No frame ran before the start, so the clock reading equals the time since the start: a 3.0 s
    // cycle plus a 0.66 s flight to the pile.
    EXPECT_NEAR(landed, 3.0 + 0.66, 2 * dt);
    EXPECT_EQ(Count(pile, ItemType::Log), 1);
}

TEST_F(LogsProductionTest, AFullPileAtStartStopsTheLineUntilTheFirstLogIsTaken) {
    test_support::Subscriptions held;
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f);
    MakeLine(3);
    controller->Initialize();
    Fill(pile, ItemType::Log, 3);
    int fulls = 0;
    // Subscribed after the pile was filled, so the one event counted comes from StartProduction,
    // which finds no room.
    held += pile->OnFull.Add([&] { ++fulls; });

    line->StartProduction();
    EXPECT_EQ(fulls, 1);
    EXPECT_FALSE(line->IsStarted);
    Run(5.0f);
    EXPECT_EQ(belt->RidingLog(), nullptr);
    EXPECT_EQ(belt->BeltOffset().y, 0.0f);  // the belt never ran

    Container* carrier = MakeCarrier();
    pile->DrawFromTo(1, carrier);
    Run(0.03f);  // the log is on its way, but the draw has not reported its removal yet
    EXPECT_FALSE(line->IsStarted);
    EXPECT_EQ(belt->BeltOffset().y, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return line->IsStarted; }, 0.1f));

    // One cycle and the flight take 3.0 + 0.66 = 3.66 s, which fits into the 4 s limit.
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Log) == 3; }, 4.0f));
    EXPECT_EQ(Count(carrier, ItemType::Log), 1);
    // Kept to show that the belt stands still. The next 4 s are longer than a cycle, so a line
    // that went on would have moved it.
    const float offset = belt->BeltOffset().y;
    Run(4.0f);  // full again: waiting
    EXPECT_FALSE(line->IsStarted);
    EXPECT_EQ(belt->BeltOffset().y, offset);
    EXPECT_EQ(Count(pile, ItemType::Log), 3);
}

TEST_F(LogsProductionTest, TheLinePausesWhileItsPileIsFullAndResumesAtTheFirstLogTaken) {
    test_support::Subscriptions held;
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f);
    MakeLine(2);
    controller->Initialize();
    int cycles = 0;
    held += belt->OnCycleDoneAction.Add([&] { ++cycles; });

    line->StartProduction();
    // The second log lands at about 2 x 3.0 + 0.66 = 6.66 s, within the 7 s limit.
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Log) == 2; }, 7.0f));
    EXPECT_EQ(cycles, 2);
    EXPECT_FALSE(line->IsStarted);  // the second cycle filled the last place: no third one
    // Time for three more cycles, none of which may run while the pile is full.
    Run(9.0f);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(belt->RidingLog(), nullptr);

    Container* carrier = MakeCarrier();
    // Frees one place, which allows exactly one more cycle: the count goes from 2 to 3 and stays
    // there.
    pile->DrawFromTo(1, carrier);
    ASSERT_TRUE(RunUntil([&] { return line->IsStarted; }, 0.1f));
    ASSERT_TRUE(RunUntil([&] { return Count(pile, ItemType::Log) == 2; }, 4.0f));
    EXPECT_EQ(cycles, 3);
    Run(4.0f);
    EXPECT_EQ(cycles, 3);
}

TEST_F(LogsProductionTest, OneLumberjackPerLevelStrikesHalfASecondAfterTheOneBefore) {
    // Level 2 puts three lumberjacks to work, one more than the level. The fourth one made below
    // must stay hidden.
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f, 2);
    MakeLine(10);
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* o = scene->CreateObject("Lumber" + std::to_string(i), &belt->gameObject());
        // The rig below the wrapper carries the animator.
        auto* animator = scene->CreateObject("Body", o)->AddComponent<eng::Animator>();
        animator->runtimeAnimatorController = &Chop();
        animators.push_back(animator);
        // Has to be filled before Initialize, which decides who is shown.
        belt->lumbers.push_back(o->AddComponent<AnimationsController>());
        o->SetActive(false);  // the designer shows only those who work
    }
    controller->Initialize();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(belt->lumbers[i]->gameObject().ActiveSelf(), i < 3) << "lumberjack " << i;

    line->StartProduction();
    const auto chopping = [&](int i) { return animators[i]->GetCurrentStateInfo().IsName("Hit"); };
    // The strikes begin at about 0, 0.5 and 1.0 s; the checks at 0.2, 0.7 and 1.2 s fall between
    // them.
    Run(0.2f);
    EXPECT_TRUE(chopping(0));
    EXPECT_FALSE(chopping(1));
    Run(0.5f);
    EXPECT_TRUE(chopping(1));
    EXPECT_FALSE(chopping(2));
    Run(0.5f);
    EXPECT_TRUE(chopping(2));
    // The animation speeds up with the level: (3.0 + 0.6) / 3.0 = 1.2 at level 2.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(animators[i]->speed, (3.0f + 0.3f * 2) / 3.0f);

    // Pauses the scenario directly, without going through the production.
    belt->PauseScenario();
    Run(0.05f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(animators[i]->GetCurrentStateInfo().IsName("Idle")) << i;
}

TEST_F(LogsProductionTest, AfterTheLastTreeFallsAllRegrowTheLastFirst) {
    SetRecord(speed, "LogLineSpeed", 3.0f, 0.3f);
    MakeLine(10);
    // The temporary string lives until the end of the full expression, so its pointer stays valid
    // throughout the call to Place.
    for (int i = 0; i < 3; ++i) belt->trees.push_back(Place(("TreeVisual" + std::to_string(i)).c_str(), {}));
    controller->Initialize();
    const auto scale = [&](int i) { return belt->trees[i]->transform().LocalScale().y; };

    line->StartProduction();
    // Waiting for 2 first matters: RunUntil tests its condition before the first frame, so a wait
    // for 0 alone could succeed before a tree has fallen.
    ASSERT_TRUE(RunUntil([&] { return belt->treeNumber == 2; }, 6.0f));
    ASSERT_TRUE(RunUntil([&] { return belt->treeNumber == 0; }, 3.1f));  // the third cycle fells the last
    // The checks at 0.25, 0.35 and 0.45 s after the last fall lie on either side of the two
    // delays, 0.3 s for tree 1 and 0.4 s for tree 0.
    Run(0.25f);
    EXPECT_EQ(scale(0), 0.0f);
    EXPECT_EQ(scale(1), 0.0f);
    Run(0.1f);
    EXPECT_GT(scale(1), 0.0f);  // regrows after 0.3 s
    EXPECT_EQ(scale(0), 0.0f);  // after 0.4 s
    Run(0.1f);
    EXPECT_GT(scale(0), 0.0f);
    Run(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1.0f, 1e-4f) << "visual " << i;
    EXPECT_EQ(belt->treeNumber, 0);
}

}  // namespace

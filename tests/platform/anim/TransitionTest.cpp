// Transitions taken on parameters, and triggers that are spent by the transition they let through.
#include "AnimatorFixture.h"
#include "platform/core/Log.h"

using anim_test::AnimatorTest;
using Mode = eng::AnimatorConditionMode;

namespace {
class TransitionTest : public AnimatorTest {
  public:
    TransitionTest() {
        // Idle <-> Walk on Speed, any state -> Hit on the trigger, Hit -> Idle when it has played through.
        controller->transitions = {
            {.from = "Idle", .to = "Walk", .conditions = {{"Speed", Mode::Greater, 0.1f}}, .duration = 0},
            {.from = "Walk", .to = "Idle", .conditions = {{"Speed", Mode::Less, 0.1f}}, .duration = 0},
            {.to = "Hit", .conditions = {{"Hit", Mode::If}}, .duration = 0},
            {.from = "Hit", .to = "Idle", .duration = 0.2f, .hasExitTime = true, .exitTime = 1},
        };
        controller->Rebuild();
    }
};
}  // namespace

TEST_F(TransitionTest, ParametersDriveTheStates) {
    animator->SetFloat("Speed", 1);
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Walk");
    animator->Advance(0.5f);
    EXPECT_EQ(State(), "Walk");
    animator->SetFloat("Speed", 0);
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionTest, ATriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->GetBool("Hit"));
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Hit");
    EXPECT_FALSE(animator->GetBool("Hit"));  // spent

    // The one-shot runs to its end and fades back to Idle; it is not re-entered on its own.
    animator->Advance(0.99f);
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());
    for (int i = 0; i < 100; ++i) animator->Advance(0.05f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(events->heard.size(), 1u);  // one Punch for one trigger

    // A second trigger plays it again from its start.
    animator->SetTrigger(eng::StableHash("Hit"));
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Hit");
    EXPECT_NEAR(Time(), 0, 1e-6f);
}

TEST_F(TransitionTest, UnusedTriggersWaitUntilResetOrTaken) {
    // Only Idle listens to the trigger now.
    controller->transitions[2].from = "Idle";
    controller->Rebuild();
    animator->SetFloat("Speed", 1);
    animator->Advance(0.01f);
    ASSERT_EQ(State(), "Walk");
    animator->SetTrigger("Hit");
    animator->Advance(0.2f);
    EXPECT_EQ(State(), "Walk");
    EXPECT_TRUE(animator->GetBool("Hit"));  // still set, nobody took it

    animator->SetFloat("Speed", 0);
    animator->Advance(0.01f);  // back to Idle
    animator->Advance(0.01f);  // where the waiting trigger is taken
    EXPECT_EQ(State(), "Hit");

    animator->Play("Idle", 0);
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionTest, CodeCanStillPlayStatesAndTransitionsWaitForFades) {
    animator->CrossFade("Walk", 0.5f);  // Speed is 0, so Walk -> Idle holds, but not during the fade
    animator->Advance(0.25f);
    EXPECT_EQ(State(), "Walk");
    animator->Advance(0.3f);  // fade over: now the transition is taken
    EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionTest, BrokenTransitionsAreDroppedWithAWarning) {
    eng::LogCapture log;
    controller->transitions.push_back(
        {.from = "Idle", .to = "Fly", .conditions = {{"Speed", Mode::Greater, 0}}});
    controller->transitions.push_back(
        {.from = "Idle", .to = "Walk", .conditions = {{"Sped", Mode::Greater, 0}}});
    controller->transitions.push_back({.from = "Idle", .to = "Walk"});  // would fire every frame
    controller->Rebuild();
    EXPECT_EQ(log.Count("ignored"), 3);
    EXPECT_EQ(controller->Prepared().transitions.size(), 4u);
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "Idle");
}

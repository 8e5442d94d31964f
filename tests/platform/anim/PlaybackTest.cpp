// Cross-fades, playback speed, state lookups by hash and what happens with hashes nobody knows.
#include "AnimatorFixture.h"
#include "platform/core/Log.h"

using anim_test::AnimatorTest;
using eng::StableHash;

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentStateInfo().nameHash, StableHash("Idle"));
    EXPECT_TRUE(animator->GetBool("Carry"));
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_FALSE(animator->GetBool("Hit"));

    controller->defaultState = "Walk";
    controller->Rebuild();
    animator->Rebind();
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, CrossFadeLastsAFractionOfTheDestinationLength) {
    struct Case {
        const char* to;
        float length;    // of the destination
        float fraction;  // normalized transition duration
    };
    animator->SetFloat("Speed", 1);
    for (Case c : {Case{"Hit", 1, 0.1f}, Case{"Hit", 4, 0.1f}, Case{"Walk", 2, 0.25f}}) {
        SCOPED_TRACE(std::string(c.to) + " " + std::to_string(c.length));
        controller->states[static_cast<std::size_t>(controller->StateIndex(StableHash(c.to)))].length =
            c.length;
        animator->Play("Idle", 0);
        animator->Advance(0.5f);
        animator->CrossFade(StableHash(c.to), c.fraction);
        float seconds = c.length * c.fraction;

        ASSERT_TRUE(animator->IsInTransition());
        animator->Advance(seconds * 0.4f);
        EXPECT_EQ(State(), c.to);  // the destination is current from the start of the fade
        EXPECT_TRUE(animator->GetPreviousStateInfo().IsName("Idle"));
        EXPECT_NEAR(animator->TransitionProgress(), 0.4f, 1e-4f);
        eng::AnimatorPose pose = animator->Pose();
        EXPECT_EQ(pose.state, c.to);
        EXPECT_EQ(pose.previousState, "Idle");
        EXPECT_NEAR(pose.weight, 0.4f, 1e-4f);
        // The source keeps playing while it fades out: 0.5 s + 40 % of the fade, on a 2 s state.
        EXPECT_NEAR(pose.previousPhase, (0.5f + seconds * 0.4f) / 2, 1e-4f);

        animator->Advance(seconds * 0.55f);
        EXPECT_TRUE(animator->IsInTransition());
        animator->Advance(seconds * 0.1f);
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_EQ(animator->Pose().weight, 1.0f);
        EXPECT_TRUE(animator->Pose().previousState.empty());
        EXPECT_NEAR(Time(), seconds * 1.05f / c.length, 1e-4f);
    }
}

TEST_F(AnimatorTest, CrossFadeToThePlayingStateKeepsItGoing) {
    animator->SetFloat("Speed", 1);
    animator->Play("Walk", 0);
    animator->Advance(0.3f);
    animator->CrossFade(StableHash("Walk"), 0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Time(), 0.3f, 1e-5f);

    // Also while it is being faded in: the fade is not restarted.
    animator->CrossFade("Idle", 0.5f);
    animator->Advance(0.2f);
    animator->CrossFade("Idle", 0.5f);
    EXPECT_NEAR(animator->TransitionProgress(), 0.2f, 1e-4f);

    // A zero-length fade is a cut.
    animator->CrossFade("Hit", 0, 0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Hit");
    EXPECT_NEAR(Time(), 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, PlayKeepsOrSetsTheTime) {
    animator->SetFloat("Speed", 1);
    animator->Play("Walk");
    animator->Advance(0.4f);
    animator->Play(StableHash("Walk"));  // same state, no time given: it keeps going
    EXPECT_NEAR(Time(), 0.4f, 1e-5f);
    animator->Play(StableHash("Walk"), 0.1f);
    EXPECT_NEAR(Time(), 0.1f, 1e-6f);
    animator->Play("Hit", 3);  // a one-shot state cannot be past its end
    EXPECT_EQ(Time(), 1.0f);
}

TEST_F(AnimatorTest, TimeScalesWithAnimatorStateAndParameterSpeed) {
    struct Case {
        const char* state;
        float animatorSpeed, stateSpeed, speedParam, seconds, expected;
    };
    const Case cases[] = {
        {"Idle", 1, 1, 0, 0.5f, 0.25f},  // 2 s state
        {"Idle", 2, 1, 0, 0.5f, 0.5f},   // animator speed
        {"Idle", 1, 3, 0, 0.5f, 0.75f},  // the state's own speed
        {"Walk", 1, 1, 2, 0.25f, 0.5f},  // Walk is driven by the Speed parameter
        {"Walk", 0.5f, 1, 2, 0.25f, 0.25f},
        {"Walk", 1, 1, 0, 1, 0},     // standing still
        {"Idle", -1, 1, 0, 1, 0},    // negative speeds count as 0
        {"Hit", 1, 1, 0, 5, 1},      // one-shot states hold at the end
        {"Idle", 1, 1, 0, 5, 2.5f},  // looping ones count the passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " x" + std::to_string(c.animatorSpeed));
        controller->states[static_cast<std::size_t>(controller->StateIndex(StableHash(c.state)))].speed =
            c.stateSpeed;
        animator->speed = c.animatorSpeed;
        animator->SetFloat("Speed", c.speedParam);
        animator->Play(c.state, 0);
        animator->Advance(c.seconds);
        EXPECT_NEAR(Time(), c.expected, 1e-5f);
        controller->states[static_cast<std::size_t>(controller->StateIndex(StableHash(c.state)))].speed = 1;
    }
}

TEST_F(AnimatorTest, AdvancesInUpdateWithScaledTime) {
    engine.time().timeScale = 0.5f;
    Frames(60, 1.0f / 60);  // one real second, half a second of game time
    EXPECT_NEAR(Time(), 0.25f, 1e-3f);
    engine.time().timeScale = 0;
    Frames(10, 0.1f);
    EXPECT_NEAR(Time(), 0.25f, 1e-3f);
    object->SetActive(false);  // an inactive object's animator pauses
    engine.time().timeScale = 1;
    Frames(10, 0.1f);
    object->SetActive(true);
    EXPECT_NEAR(Time(), 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateHashesKeepTheStateAndWarnOncePerHash) {
    eng::LogCapture log;
    animator->Play("Walk", 0.2f);
    animator->Play(0);  // a point without animation keys asks for state 0
    animator->CrossFade(0, 0.1f);
    animator->CrossFade(StableHash("Dance"), 0.1f);
    animator->Play("Dance");
    EXPECT_EQ(State(), "Walk");
    EXPECT_NEAR(Time(), 0.2f, 1e-6f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FALSE(animator->HasState(0));
    EXPECT_EQ(log.Count("no state with hash 0"), 1);
    EXPECT_EQ(log.Count("no state"), 2);  // 0 and Dance, each once
    EXPECT_TRUE(log.Contains("keeps 'Walk'"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarning) {
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) animator->SetFloat("Sped", 1);
    animator->SetFloat("Carry", 1);  // a bool, not a float
    animator->SetBool(StableHash("Nope"), true);
    EXPECT_EQ(animator->GetFloat("Sped"), 0);
    EXPECT_TRUE(animator->GetBool("Carry"));
    EXPECT_EQ(log.Count("no parameter 'Sped'"), 1);
    EXPECT_EQ(log.Count("wrong kind of parameter 'Carry'"), 1);
    EXPECT_EQ(log.Count("no parameter with hash"), 1);

    // By hash and by name reach the same value.
    animator->SetFloat(StableHash("Speed"), 3.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 3.5f);
    animator->SetInteger("Level", 7);
    EXPECT_EQ(animator->GetInteger(StableHash("Level")), 7);
    EXPECT_TRUE(animator->HasParameter(StableHash("Carry")));
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlaysAndNothingBreaks) {
    eng::LogCapture log;
    animator->SetController(nullptr);
    animator->Play("Idle");
    animator->CrossFade(StableHash("Idle"), 0.1f);
    animator->SetFloat("Speed", 1);
    animator->SetTrigger("Hit");
    animator->Advance(1);
    Frames(2, 0.1f);
    EXPECT_FALSE(animator->GetCurrentStateInfo().valid);
    EXPECT_FALSE(animator->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator->Pose().state.empty());
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_TRUE(events->heard.empty());
    EXPECT_TRUE(log.Contains("no state 'Idle', plays nothing"));
}

// Posing primitive characters from the animator: the pose maths on their own, then the rig on a character
// stepped headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "PosedCharacter.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BodyPose.h"
#include "platform/render/RenderTypes.h"

using namespace eng;
using pose_test::BuildPosedCharacter;
using pose_test::PosedCharacter;

namespace {

// Tests the pose functions alone first, then uses those same functions to predict what a PoseRig
// does to a character's limbs. The rig tests build the character from PosedCharacter, choose a
// state and phase on its animator, run engine frames and read back either CurrentPose or the limb
// transforms. These default settings serve as the expected values throughout, which works because
// the builder leaves the rig's own settings untouched. Angles are in degrees, and a positive limb
// angle swings the limb forward.
const PoseSettings kSettings;

// ---- pose maths ----

TEST(BodyPose, StateNamesPickTheMotion) {
    // Matching ignores case and accepts the word inside a longer name, as DogWalk and walking
    // show. A name with no known motion in it, such as Carry, falls back to Rest.
    const struct {
        std::string_view name;
        PoseMotion motion;
    } cases[] = {
        {"Walk", PoseMotion::Walk},     {"DogWalk", PoseMotion::Walk}, {"walking", PoseMotion::Walk},
        {"Run", PoseMotion::Run},       {"Running", PoseMotion::Run},  {"Idle", PoseMotion::Idle},
        {"TreeChop", PoseMotion::Work}, {"Hit", PoseMotion::Work},     {"Saw", PoseMotion::Work},
        {"Work", PoseMotion::Work},     {"Carry", PoseMotion::Rest},   {"", PoseMotion::Rest},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyMotion(c.name), c.motion) << c.name;
}

TEST(BodyPose, StridesSwingLegsAndArmsInOpposition) {
    // Both gaits go through the same checks, with the run's leg swing expected to be the walk's
    // multiplied by runScale.
    for (auto [motion, scale] :
         {std::pair{PoseMotion::Walk, 1.0f}, std::pair{PoseMotion::Run, kSettings.runScale}}) {
        SCOPED_TRACE(static_cast<int>(motion));
        BodyPose a = MotionPose(motion, 0.25f, 0.5f, kSettings);
        BodyPose b = MotionPose(motion, 0.75f, 0.5f, kSettings);
        EXPECT_NEAR(a.leftLeg, kSettings.legSwing * scale, 1e-3f) << "left leg furthest forward";
        EXPECT_NEAR(b.leftLeg, -kSettings.legSwing * scale, 1e-3f) << "and furthest back half a stride later";
        for (const BodyPose& p : {a, b}) {
            EXPECT_FLOAT_EQ(p.rightLeg, -p.leftLeg);
            EXPECT_FLOAT_EQ(p.rightArm, -p.leftArm);
            EXPECT_LT(p.leftArm * p.leftLeg, 0) << "an arm swings against the leg on its side";
        }
        // Phase 0.5 lies midway between the forward peak at 0.25 and the backward peak at 0.75, so
        // the legs cross zero here.
        BodyPose passing = MotionPose(motion, 0.5f, 0.5f, kSettings);
        EXPECT_NEAR(passing.leftLeg, 0, 1e-3f);
        EXPECT_GT(passing.bodyBob, a.bodyBob) << "the body rises as the legs pass";
    }
    // This holds only while runScale is above 1.
    EXPECT_GT(MotionPose(PoseMotion::Run, 0.25f, 0.5f, kSettings).leftLeg,
              MotionPose(PoseMotion::Walk, 0.25f, 0.5f, kSettings).leftLeg);
}

TEST(BodyPose, IdleBreathesGentlyAndRestIsStill) {
    // One breath spans the cycle: no lift at phase 0 and the full breathBob at 0.5.
    BodyPose out = MotionPose(PoseMotion::Idle, 0, 0.5f, kSettings);
    BodyPose in = MotionPose(PoseMotion::Idle, 0.5f, 0.5f, kSettings);
    EXPECT_NEAR(out.bodyBob, 0, 1e-6f);
    EXPECT_NEAR(in.bodyBob, kSettings.breathBob, 1e-6f);
    EXPECT_LT(in.leftArm, 10) << "a breath, not a swing";
    EXPECT_EQ(in.leftLeg, 0);
    // Rest is compared with a default BodyPose at an arbitrary phase, so no field may depend on
    // time.
    EXPECT_EQ(MotionPose(PoseMotion::Rest, 0.3f, 0.5f, kSettings), BodyPose{});
}

TEST(BodyPose, WorkStrokeIsLowestAtTheBlowAndHighAtTheEnds) {
    // None of these blow phases is 0.5, so a stroke fixed to the middle of the cycle would fail.
    for (float hit : {0.3f, 0.45f, 0.7f}) {
        SCOPED_TRACE(hit);
        float lowest = 1e9f, lowestAt = -1;
        // Samples lie 0.005 apart and each tested blow phase falls on one, for example 0.45 at i =
        // 90. The 0.006 tolerance below therefore admits one neighbouring sample at most.
        for (int i = 0; i <= 200; ++i) {
            float phase = static_cast<float>(i) / 200;
            BodyPose p = MotionPose(PoseMotion::Work, phase, hit, kSettings);
            EXPECT_FLOAT_EQ(p.leftArm, p.rightArm) << "both arms strike together";
            if (p.leftArm < lowest) {
                lowest = p.leftArm;
                lowestAt = phase;
            }
        }
        EXPECT_NEAR(lowestAt, hit, 0.006f);
        BodyPose blow = MotionPose(PoseMotion::Work, hit, hit, kSettings);
        EXPECT_NEAR(blow.leftArm, kSettings.workLow, 1e-3f);
        EXPECT_NEAR(blow.bodyLean, kSettings.workLean, 1e-3f) << "bent into the blow";
        // Phases 0 and 1 give the same raised angle, so a looping stroke has no jump where it
        // wraps.
        EXPECT_NEAR(MotionPose(PoseMotion::Work, 0, hit, kSettings).leftArm, kSettings.workRaised, 1e-3f);
        EXPECT_NEAR(MotionPose(PoseMotion::Work, 1, hit, kSettings).leftArm, kSettings.workRaised, 1e-3f);
        // The arms come down faster than they go back up.
        float down = MotionPose(PoseMotion::Work, hit - 0.02f, hit, kSettings).leftArm - blow.leftArm;
        // Both samples sit 0.02 from the blow, so the greater height belongs to the steeper side.
        // It must hold even for a blow at 0.7, where the fall has 0.7 of the cycle and the rise
        // only 0.3, so the curve has to steepen towards the blow.
        float up = MotionPose(PoseMotion::Work, hit + 0.02f, hit, kSettings).leftArm - blow.leftArm;
        EXPECT_GT(down, up);
    }
}

TEST(BodyPose, CarryingHoldsTheArmsAtTheCarryAngleWhateverTheMotion) {
    for (PoseMotion motion : {PoseMotion::Walk, PoseMotion::Run, PoseMotion::Work, PoseMotion::Idle}) {
        for (float phase : {0.0f, 0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(motion) << " at " << phase);
            BodyPose free = MotionPose(motion, phase, 0.4f, kSettings);
            // The two numbers are the left and right arm weights. At full weight nothing of the
            // swing may remain in the arms, while legs and bob pass through unchanged.
            BodyPose carried = ApplyCarry(free, 1, 1, kSettings);
            EXPECT_FLOAT_EQ(carried.leftArm, kSettings.carryAngle);
            EXPECT_FLOAT_EQ(carried.rightArm, kSettings.carryAngle);
            EXPECT_EQ(carried.leftLeg, free.leftLeg) << "the legs keep walking";
            EXPECT_EQ(carried.bodyBob, free.bodyBob);
            BodyPose half = ApplyCarry(free, 0.5f, 0, kSettings);
            EXPECT_FLOAT_EQ(half.leftArm, (free.leftArm + kSettings.carryAngle) / 2);
            EXPECT_FLOAT_EQ(half.rightArm, free.rightArm) << "each arm by its own weight";
        }
    }
    // A weight of 3 counts as 1 and a weight of -1 as 0. Without the clamp the left arm would go
    // to three times the carry angle and the right arm would swing backwards.
    EXPECT_FLOAT_EQ(ApplyCarry({}, 3, -1, kSettings).leftArm, kSettings.carryAngle) << "weights are clamped";
    EXPECT_FLOAT_EQ(ApplyCarry({}, 3, -1, kSettings).rightArm, 0);
}

TEST(BodyPose, BlendingHalfwayIsTheMeanOfBothPoses) {
    BodyPose a = MotionPose(PoseMotion::Walk, 0.25f, 0.5f, kSettings);
    // A walk and a work stroke are paired so that legs, arms and lean differ between the two
    // inputs.
    BodyPose b = MotionPose(PoseMotion::Work, 0.1f, 0.4f, kSettings);
    BodyPose m = BlendPoses(a, b, 0.5f);
    EXPECT_FLOAT_EQ(m.leftArm, (a.leftArm + b.leftArm) / 2);
    EXPECT_FLOAT_EQ(m.rightArm, (a.rightArm + b.rightArm) / 2);
    EXPECT_FLOAT_EQ(m.leftLeg, (a.leftLeg + b.leftLeg) / 2);
    EXPECT_FLOAT_EQ(m.rightLeg, (a.rightLeg + b.rightLeg) / 2);
    EXPECT_FLOAT_EQ(m.bodyLean, (a.bodyLean + b.bodyLean) / 2);
    EXPECT_FLOAT_EQ(m.bodyBob, (a.bodyBob + b.bodyBob) / 2);
    // The ends are compared exactly, so a weight of 0 or 1 must return the pose itself with no
    // rounding left over.
    EXPECT_EQ(BlendPoses(a, b, 0), a);
    EXPECT_EQ(BlendPoses(a, b, 1), b);
}

// ---- the rig on a character ----

// Notes the frame on which the chop's blow event arrives.
class BlowWatcher : public Component, public IAnimationEventReceiver {
  public:
    // Stays -1 until the event arrives, which lets the test tell a missing event from one on an
    // early frame.
    long firedAt = -1;
    void OnAnimationEvent(std::string_view name) override {
        // Only the first Punch is kept. The frame number comes from the running engine's clock,
        // the same counter the test reads for its lowest frame.
        if (name == "Punch" && firedAt < 0) firedAt = RunningEngine().time().frameCount;
    }
};

// Gives each rig test one character in a scene of its own. Objects and components are reached
// through plain pointers in the character struct, which also owns the animator's controller.
class PoseRigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("pose", 1));
        // Facing +X, so nothing passes by accident of the character facing the scene's forward.
        c = BuildPosedCharacter(*engine.ActiveScene(), {2, 0, 1}, 90);
    }
    // Holds `state` at `phase` for a frame.
    void Hold(const char* state, float phase) {
        // Speed 0 keeps the frame from advancing the phase, so the rig poses exactly the phase
        // passed to Play. The speed stays 0 afterwards, so a test that wants motion must not rely
        // on it having been restored.
        c.animator->speed = 0;
        c.animator->Play(state, phase);
        engine.Frame(1.0f / 60);
    }
    // How far ahead of its joint a limb's far end is, along the character's forward.
    float Ahead(const GameObject& limb, float length) const {
        // Projecting on the root's forward makes the result independent of yaw. It is negative
        // when the limb points behind the character.
        return Dot(PosedCharacter::Tip(limb, length) - limb.transform().Position(),
                   c.root->transform().Forward());
    }
    // A limb hanging straight down gives its full length, and one held level gives 0.
    float Drop(const GameObject& limb, float length) const {
        return limb.transform().Position().y - PosedCharacter::Tip(limb, length).y;
    }

    Engine engine;
    PosedCharacter c;
};

TEST_F(PoseRigTest, WalkingSwingsTheFeetForwardAndBackInTurn) {
    const float leg = PosedCharacter::kLegLength, arm = PosedCharacter::kArmLength;
    // The limb is the long side of a right triangle, so its tip moves ahead by length times sine.
    // A 0.6 leg at 30 degrees would reach 0.3.
    float reach = leg * std::sin(kSettings.legSwing * kDeg2Rad);
    Hold("Walk", 0.25f);
    EXPECT_NEAR(Ahead(*c.leftLeg, leg), reach, 1e-3f);
    EXPECT_NEAR(Ahead(*c.rightLeg, leg), -reach, 1e-3f);
    EXPECT_LT(Ahead(*c.leftArm, arm), -0.1f) << "the left hand swings back as the left foot steps";
    EXPECT_GT(Ahead(*c.rightArm, arm), 0.1f);
    EXPECT_EQ(c.pose->CurrentPose(), MotionPose(PoseMotion::Walk, 0.25f, 0.5f, kSettings));

    Hold("Walk", 0.75f);
    EXPECT_NEAR(Ahead(*c.leftLeg, leg), -reach, 1e-3f);
    EXPECT_NEAR(Ahead(*c.rightLeg, leg), reach, 1e-3f);
    EXPECT_GT(Ahead(*c.leftArm, arm), 0.1f);
    // Swinging turns the limbs about their joints: they stay where they are attached.
    EXPECT_NEAR(c.leftLeg->transform().LocalPosition().x, -0.14f, 1e-6f);
    // The matching height below the hip is length times cosine, which shows that the leg turned
    // and was not shifted or stretched.
    EXPECT_NEAR(Drop(*c.leftLeg, leg), leg * std::cos(kSettings.legSwing * kDeg2Rad), 1e-3f);
}

TEST_F(PoseRigTest, TheCarryLayerRaisesBothArmsToCarryingHeightWhateverTheStride) {
    const float arm = PosedCharacter::kArmLength;
    // The carry angle is measured up from straight down: 0 would leave the arm hanging and 90
    // would hold it level.
    float ahead = arm * std::sin(kSettings.carryAngle * kDeg2Rad);
    float drop = arm * std::cos(kSettings.carryAngle * kDeg2Rad);
    Hold("Walk", 0.25f);
    // More than 0.5 of a 0.6 arm means it hangs within about 34 degrees of vertical, a walking
    // swing and not a carry.
    float hangingDrop = Drop(*c.leftArm, arm);
    EXPECT_GT(hangingDrop, 0.5f) << "hanging while the hands are empty";

    c.rig->SetWeight("hands", 1);
    for (float phase : {0.0f, 0.1f, 0.25f, 0.6f, 0.75f}) {
        SCOPED_TRACE(phase);
        Hold("Walk", phase);
        for (GameObject* a : {c.leftArm, c.rightArm}) {
            EXPECT_NEAR(Ahead(*a, arm), ahead, 1e-3f);
            EXPECT_NEAR(Drop(*a, arm), drop, 1e-3f);
        }
        EXPECT_EQ(c.pose->CurrentPose().leftLeg,
                  MotionPose(PoseMotion::Walk, phase, 0.5f, kSettings).leftLeg);
    }

    // Half raised on the way up; other layer names are configurable.
    c.rig->SetWeight("hands", 0.5f);
    // Idle at phase 0 contributes no arm angle, so half the weight gives exactly half the carry
    // angle.
    Hold("Idle", 0);
    EXPECT_NEAR(c.pose->CurrentPose().leftArm, kSettings.carryAngle / 2, 1e-3f);
    // The left arm now reads its own layer at weight 1, while the right still follows hands at
    // 0.5. The two must differ for the setting to count as working per arm.
    c.rig->AddLayer("LeftArm", 1);
    c.pose->leftArmLayer = "LeftArm";
    Hold("Idle", 0);
    EXPECT_NEAR(c.pose->CurrentPose().leftArm, kSettings.carryAngle, 1e-3f);
    EXPECT_NEAR(c.pose->CurrentPose().rightArm, kSettings.carryAngle / 2, 1e-3f);
}

TEST_F(PoseRigTest, ChopReachesItsLowPointWhenTheBlowEventFires) {
    auto* watcher = c.root->AddComponent<BlowWatcher>();
    c.animator->Play("TreeChop", 0);
    float lowest = 1e9f, lowestPhase = -1;
    long lowestFrame = -1;
    // The chop lasts one second, so 55 frames reach about phase 0.92 and stay inside the first
    // pass, with a single blow in it.
    for (int i = 0; i < 55; ++i) {
        engine.Frame(1.0f / 60);
        float arms = c.pose->CurrentPose().leftArm;
        EXPECT_NEAR(arms, c.pose->CurrentPose().rightArm, 1e-4f);
        if (arms < lowest) {
            lowest = arms;
            lowestPhase = c.animator->Pose().phase;
            lowestFrame = engine.time().frameCount;
        }
    }
    ASSERT_GE(watcher->firedAt, 0);
    // One frame advances the phase by 1/60, so the lowest sampled frame may be a step away from
    // the blow. The extra hundredth absorbs rounding.
    EXPECT_NEAR(lowestPhase, PosedCharacter::kChopBlow, 1.01f / 60)
        << "the blow falls at the event, not mid-pass";
    EXPECT_LE(std::abs(watcher->firedAt - lowestFrame), 1);
    // The margin is wide because a sampled frame may fall just beside the exact low point, where
    // the stroke is steep.
    EXPECT_NEAR(lowest, kSettings.workLow, 5);
    // The hands come down in front of the body at the blow.
    c.animator->speed = 0;
    // Freezing at the exact blow phase removes that sampling error before the hands are measured.
    c.animator->Play("TreeChop", PosedCharacter::kChopBlow);
    engine.Frame(1.0f / 60);
    EXPECT_GT(Ahead(*c.leftArm, PosedCharacter::kArmLength), 0.2f);
}

TEST_F(PoseRigTest, CrossFadeShowsBothMotionsByThePoseWeight) {
    c.animator->Play("Idle", 0.3f);
    engine.Frame(1.0f / 60);
    c.animator->CrossFade("TreeChop", 0.5f);  // half of the chop's second
    // Fifteen frames are 0.25 s of the 0.5 s fade, hence a weight near 0.5.
    for (int i = 0; i < 15; ++i) engine.Frame(1.0f / 60);
    AnimatorPose p = c.animator->Pose();
    ASSERT_NEAR(p.weight, 0.5f, 0.02f);
    ASSERT_EQ(p.previousState, "Idle");
    // The expected pose is rebuilt from the phases and weight the animator reports, so the test
    // need not predict how far each state has played. The chop takes its blow phase from the event
    // time.
    BodyPose idle = MotionPose(PoseMotion::Idle, p.previousPhase, 0.5f, kSettings);
    BodyPose chop = MotionPose(PoseMotion::Work, p.phase, PosedCharacter::kChopBlow, kSettings);
    BodyPose expected = BlendPoses(idle, chop, p.weight);
    const BodyPose& got = c.pose->CurrentPose();
    EXPECT_NEAR(got.leftArm, expected.leftArm, 1e-3f);
    EXPECT_NEAR(got.bodyLean, expected.bodyLean, 1e-3f);
    EXPECT_NEAR(got.bodyBob, expected.bodyBob, 1e-4f);
    // The 30 degree margins on both sides rule out a rig that simply shows one of the two motions.
    EXPECT_GT(got.leftArm, idle.leftArm + 30);
    EXPECT_LT(got.leftArm, chop.leftArm - 30);

    // With these the fade has had 35 frames, about 0.58 s, so it is over and only the chop may
    // remain.
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
    ASSERT_FALSE(c.animator->IsInTransition());
    EXPECT_NEAR(
        c.pose->CurrentPose().leftArm,
        MotionPose(PoseMotion::Work, c.animator->Pose().phase, PosedCharacter::kChopBlow, kSettings).leftArm,
        1e-3f);
}

TEST_F(PoseRigTest, DesignerPlacementIsTheRestPoseAndDisablingReturnsToIt) {
    Quat turned = Quat::Euler({0, 0, 8});  // an arm held slightly out from the body
    // The tilt is set before the first frame runs, so the rig meets it as the arm's placement and
    // not as a change to a pose in progress.
    c.rightArm->transform().SetLocalRotation(turned);
    Vec3 bodyAt = c.body->transform().LocalPosition();
    Hold("Walk", 0.25f);
    // The swing is negated because a positive turn about the right axis carries a hanging limb
    // backwards. It stands on the right of the product, so the arm swings about its own tilted
    // axis; the other order would swing it about the body's.
    Quat swing = Quat::AngleAxis(-c.pose->CurrentPose().rightArm, Vec3::Right());
    Quat posed = c.rightArm->transform().LocalRotation(), expected = turned * swing;
    EXPECT_LT(Angle(posed, expected), 0.01f);
    Hold("Walk", 0.5f);
    EXPECT_GT(c.body->transform().LocalPosition().y, bodyAt.y + 0.01f) << "the stride bobs the body";

    // The placement must be back as soon as the rig is disabled, since no frame runs before the
    // checks.
    c.pose->SetEnabled(false);
    EXPECT_LT(Angle(c.rightArm->transform().LocalRotation(), turned), 0.01f);
    EXPECT_LT(Angle(c.leftLeg->transform().LocalRotation(), Quat::Identity()), 0.01f);
    EXPECT_EQ(c.body->transform().LocalPosition(), bodyAt);
    c.pose->SetEnabled(true);
    Hold("Idle", 0);
    EXPECT_EQ(c.pose->CurrentPose(), BodyPose{});
}

TEST_F(PoseRigTest, ACopyOfAPosedCharacterKeepsTheTrueRestPose) {
    RegisterAnimTypes();  // copying goes through the registry
    RegisterRenderTypes();
    // The copy is made while the limbs are swung, so their current rotations differ from the rest
    // pose.
    Hold("Walk", 0.25f);
    GameObject* copy = engine.ActiveScene()->Instantiate(*c.root);
    auto* rig = copy->GetComponent<PoseRig>();
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(rig->leftLeg, c.leftLeg) << "the copy poses its own limbs";
    ASSERT_EQ(rig->leftLeg->Parent(), copy);
    animator->speed = 0;
    // The opposite phase exposes a wrong rest pose. Had the copy taken the swung leg as its rest,
    // the forward and backward swings would cancel and leave the leg straight.
    animator->Play("Walk", 0.75f);
    engine.Frame(1.0f / 60);
    Quat expected = Quat::AngleAxis(kSettings.legSwing, Vec3::Right());  // 32 degrees back from straight down
    EXPECT_LT(Angle(rig->leftLeg->transform().LocalRotation(), expected), 0.01f);
    // The body's placed height is 1.0, so the original's bob must not be counted a second time.
    EXPECT_NEAR(rig->body->transform().LocalPosition().y, 1.0f + rig->CurrentPose().bodyBob, 1e-5f);
}

TEST(PoseRigContent, ARigWrittenInAScenePosesTheLimbsItNames) {
    RegisterAnimTypes();
    RegisterRenderTypes();
    Engine engine;
    Content content;
    // No animator is listed, so the arm angles come from the layer weights alone. RightArm gives
    // no weight, and its arm is expected to stay at 0.
    auto scene = content.BuildSceneText(R"({"name": "S", "objects": [
        {"name": "Worker", "components": [
            {"type": "RigWeights", "layers": [{"name": "LeftArm", "weight": 1}, {"name": "RightArm"}]},
            {"type": "PoseRig", "leftArm": "Worker/Shoulder", "rightArm": "Worker/OtherShoulder",
             "leftArmLayer": "LeftArm", "rightArmLayer": "RightArm", "settings": {"carryAngle": 60}}],
         "children": [{"name": "Shoulder"}, {"name": "OtherShoulder"}]}]})",
                                        "test", 1);
    ASSERT_NE(scene, nullptr);
    engine.SetActiveScene(std::move(scene));
    GameObject* worker = engine.ActiveScene()->FindByPath("Worker");
    auto* rig = worker->GetComponent<PoseRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->leftArm, worker->Find("Shoulder"));
    EXPECT_EQ(rig->settings.carryAngle, 60);
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(rig->CurrentPose().leftArm, 60, 1e-4f)
        << "raised by its own layer, found without being named";
    EXPECT_EQ(rig->CurrentPose().rightArm, 0);
    // The left arm at weight 1 takes the whole 60 degrees set in the scene, turned negative to
    // raise it forwards.
    Quat expected = Quat::AngleAxis(-60, Vec3::Right());
    EXPECT_LT(Angle(worker->Find("Shoulder")->transform().LocalRotation(), expected), 0.01f);
}

TEST_F(PoseRigTest, WithoutAnAnimatorTheCharacterStandsAtRest) {
    GameObject* o = engine.ActiveScene()->CreateObject("Statue");
    GameObject* arm = engine.ActiveScene()->CreateObject("Arm", o);
    auto* rig = o->AddComponent<PoseRig>();
    rig->leftArm = arm;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(rig->CurrentPose(), BodyPose{});
    EXPECT_EQ(arm->transform().LocalRotation(), Quat::Identity());
    // The rig still has this limb assigned when it is destroyed. Nothing is compared afterwards:
    // getting through both frames is the check.
    arm->Destroy();
    engine.Frame(1.0f / 60);  // a destroyed limb is left alone
    engine.Frame(1.0f / 60);
}

}  // namespace

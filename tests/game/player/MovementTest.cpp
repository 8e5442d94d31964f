/*
 * Feeds stick input to the worker and checks speed, heading, position and the animator's speed,
 * frame by frame where timing matters. The stick's direction is turned by the camera's yaw and its
 * length scales the top speed, which the walk-speed upgrade and the jet both change. Further tests
 * cover the input block, solid walls, delayed animations and the punch that shakes a target.
 * Bootstrap comes first in each test except where the camera must be turned before it.
 */
#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"
#include "common/GameSession.h"
#include "platform/core/Math.h"

namespace {

class MovementTest : public PlayerFixture {
  protected:
    // The heading of the worker about the vertical axis, in [0, 360).
    float Heading() const { return worker->transform().EulerAngles().y; }
    // The remainder from fmod keeps the sign of its input, so negatives need a full turn added:
    // -90 + 30 = -60 becomes 300, matching the range of Heading.
    static float Wrap(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360 : d;
    }
};

// Speed is the stick's length times 5, and heading is measured from straight ahead towards the
// right. For (0.3, 0.4) the length is 0.5, so the speed is 2.5.
struct StickCase {
    float h, v;
    float speed;    // at top speed 5
    float heading;  // relative to the camera, degrees
};

}  // namespace

TEST_F(MovementTest, TheStickSetsSpeedAndHeadingRelativeToTheCamera) {
    cameraRig->transform().SetEulerAngles({50, 30, 0});
    Bootstrap();
    ASSERT_FLOAT_EQ(character->maxSpeed, 5);
    // The camera's yaw of 30 counts here and its pitch of 50 does not.
    ASSERT_NEAR(character->ExternalAngle(), 30, 1e-3);

    const StickCase cases[] = {
        {0.6f, 0.8f, 5, 36.8699f},
        {-1, 0, 5, -90},
        {0, -0.5f, 2.5f, 180},
        {0.3f, 0.4f, 2.5f, 36.8699f},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.h << ", " << c.v << ")");
        const eng::Vec3 before = worker->transform().Position();
        Stick(c.h, c.v);
        engine.Frame(kDt);
        EXPECT_NEAR(character->GetSpeed(), c.speed, 1e-4);
        EXPECT_NEAR(AnimatorSpeed(), c.speed, 1e-4);
        EXPECT_NEAR(Heading(), Wrap(c.heading + 30), 1e-2);
        // One frame's walk along the new facing, at the height the worker started on.
        const eng::Vec3 step = worker->transform().Position() - before;
        // A heading of 0 points along +z, hence sine for x and cosine for z. The third case gives
        // 180 + 30 = 210 degrees, so both parts of the step are negative.
        const float rad = (c.heading + 30) * eng::kDeg2Rad;
        EXPECT_NEAR(step.x, std::sin(rad) * c.speed * kDt, 1e-4);
        EXPECT_NEAR(step.z, std::cos(rad) * c.speed * kDt, 1e-4);
        EXPECT_FLOAT_EQ(worker->transform().Position().y, before.y);
    }
}

TEST_F(MovementTest, ReleasingTheStickStopsAtOnce) {
    Bootstrap();
    Stick(0, 1);
    Run(0.2f);
    ASSERT_NEAR(character->GetSpeed(), 5, 1e-4);
    // Noted before the release, so the frame that sees the stick let go must not add a last step
    // either.
    const eng::Vec3 at = worker->transform().Position();
    ReleaseStick();
    engine.Frame(kDt);
    EXPECT_EQ(character->GetSpeed(), 0);
    EXPECT_EQ(AnimatorSpeed(), 0);
    Run(0.1f);
    EXPECT_EQ(worker->transform().Position(), at);
}

TEST_F(MovementTest, ABlockedInputIgnoresTheStick) {
    Bootstrap();
    GameSession::Of(engine).inputBlocked = true;
    const eng::Vec3 at = worker->transform().Position();
    const eng::Quat facing = worker->transform().Rotation();
    Stick(1, 0);
    Run(0.3f);
    EXPECT_EQ(worker->transform().Position(), at);
    EXPECT_EQ(worker->transform().Rotation(), facing);
    EXPECT_EQ(character->GetSpeed(), 0);
    EXPECT_EQ(AnimatorSpeed(), 0);

    // The stick is still held from before, so walking resumes on the next frame without a new
    // push.
    GameSession::Of(engine).inputBlocked = false;
    engine.Frame(kDt);
    EXPECT_NEAR(character->GetSpeed(), 5, 1e-4);
    EXPECT_GT(worker->transform().Position().x, at.x);

    // The block outlives a scene, but every new worker starts free.
    GameSession::Of(engine).inputBlocked = true;
    // Setting up the worker clears the flag; otherwise a block left by an earlier scene would
    // freeze the new worker.
    character->InitializePlayerComponent();
    EXPECT_FALSE(GameSession::Of(engine).inputBlocked);
}

TEST_F(MovementTest, TheWorkerWalksAroundSolidObstacles) {
    Bootstrap();
    eng::GameObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 2});
    auto* box = wall->AddComponent<eng::BoxCollider>();
    // Depth 0.5 around z = 2 puts the near face at 1.75. Less the radius of 0.4 that leaves 1.35,
    // and the check allows 0.05 more. Unhindered, 1.5 s at speed 5 would carry the worker 7.5.
    box->size = {4, 2, 0.5f};
    box->center = {0, 1, 0};
    Stick(0, 1);
    Run(1.5f);
    // Stopped by the wall's near face (z = 1.75) less the worker's radius.
    EXPECT_LT(worker->transform().Position().z, 1.75f - 0.4f + 0.05f);
    EXPECT_GT(worker->transform().Position().z, 1.0f);
}

TEST_F(MovementTest, ASpeedUpgradeDuringTheJetDropsTheBoostButKeepsTheLook) {
    Bootstrap();
    const eng::Vec3 bodyAt = graphics->transform().LocalPosition();
    character->EnableJet();
    EXPECT_FLOAT_EQ(character->maxSpeed, 9);
    EXPECT_TRUE(jet->ActiveSelf());
    EXPECT_EQ(body->Controller(), jetController.get());
    EXPECT_NEAR(graphics->transform().LocalPosition().y, bodyAt.y + 0.2f, 1e-5);

    // The upgrade sets the top speed afresh from its own value, 5 + 0.5, which overwrites the
    // jet's 9. DisableJet must then keep 5.5 and not bring back the 5 from before the jet.
    walkSpeed->Upgrade();
    EXPECT_FLOAT_EQ(character->maxSpeed, 5.5f);
    EXPECT_TRUE(jet->ActiveSelf());
    EXPECT_EQ(body->Controller(), jetController.get());

    character->DisableJet();
    EXPECT_FLOAT_EQ(character->maxSpeed, 5.5f);
    EXPECT_FALSE(jet->ActiveSelf());
    EXPECT_EQ(body->Controller(), normalController.get());
    EXPECT_NEAR(graphics->transform().LocalPosition().y, bodyAt.y, 1e-5);
}

TEST_F(MovementTest, AnimateCrossFadesToThePointsStateAfterItsDelay) {
    Bootstrap();
    auto* anims = graphics->GetComponent<AnimationsController>();
    anims->Animate(eng::StableHash("Walk"), 0.3f);
    // The delay is 0.3 s: at 0.2 s the body is still idle, at 0.35 s it walks.
    Run(0.2f);
    EXPECT_TRUE(body->GetCurrentStateInfo().IsName("Idle"));
    Run(0.15f);
    EXPECT_TRUE(body->GetCurrentStateInfo().IsName("Walk"));

    // An inactive character plays nothing.
    anims->Animate(eng::StableHash("Idle"), 0);
    graphics->SetActive(false);
    anims->Animate(eng::StableHash("Walk"), 0);
    graphics->SetActive(true);
    Run(0.2f);
    EXPECT_TRUE(body->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(MovementTest, APunchCallsBackAndShakesItsTargetFromRest) {
    Bootstrap();
    auto* anims = graphics->GetComponent<AnimationsController>();
    eng::GameObject* log = scene->CreateObject("Log");
    log->transform().SetLocalPosition({1, 2, 3});
    log->transform().SetLocalScale({2, 2, 2});
    int calls = 0;
    anims->SetTarget(log, [&calls] { ++calls; });
    // The hit moment comes from the work animation itself.
    anims->Animate(eng::StableHash("Chop"), 0);
    Run(0.4f);
    EXPECT_EQ(calls, 0);
    Run(0.3f);
    ASSERT_EQ(calls, 1);
    // Moved off its rest pose again, so the direct Punch has something to reset. It puts the local
    // position at zero at once, and the scale settles at 1, not at the 2 set here. A target
    // therefore needs a parent that marks its resting place.
    log->transform().SetLocalPosition({1, 2, 3});
    log->transform().SetLocalScale({2, 2, 2});
    anims->Punch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log->transform().LocalPosition(), eng::Vec3::Zero());
    // The swell is brief, so its peak is gathered over ten frames; a single sample could miss it.
    float highest = 0;
    for (int f = 0; f < 10; ++f) {
        engine.Frame(kDt);
        highest = std::max(highest, log->transform().LocalScale().y);
    }
    EXPECT_GT(highest, 1.1f);
    Run(0.3f);
    EXPECT_NEAR(log->transform().LocalScale().y, 1, 1e-4);
    EXPECT_NEAR(log->transform().LocalPosition().x, 0, 1e-4);
}

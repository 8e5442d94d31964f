// Agents walking their ways: arriving and stopping, owner-driven bodies, unreachable targets, changes of the
// floor under a walk, copies.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavTypes.h"

namespace {

using eng::NavAgent;
using eng::NavPathStatus;
using eng::Vec3;

// Puts agents on small floors, steps the engine at a fixed 60 frames a second and compares where
// the body stands with what the agent reports about its way. SetDestination plans, and the frames
// after it do the walking: by the agent itself or, after SetDrivesBody(false), by a component on
// the same object. Frame counts follow from distance and speed, so 30 frames at speed 2 are one
// metre. Trails of body positions go through CrossesRect with the wall's own footprint.
class NavAgentTest : public NavFixture {};

TEST_F(NavAgentTest, WalksAroundAnObstacleAtItsSpeedAndStopsShortByItsStoppingDistance) {
    Floor({0, 0, 0}, {12, 12});
    Box(0, 0, {0.4f, 1, 6});
    NavAgent* agent = Agent({-3, 0, 0}, 2.0f);
    agent->SetStoppingDistance(0.25f);
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    // Read before the first frame, this is the whole planned way, and the time budget below rests
    // on it.
    const float length = agent->RemainingDistance();
    ASSERT_GT(length, 8.0f);

    std::vector<Vec3> trail;
    auto& body = agent->transform();
    // Half the time it needs: about half way, never through the wall.
    int half = static_cast<int>(length / 2.0f * 60.0f / 2.0f);
    // A length of 9 at speed 2 takes 4.5 s or 270 frames, so this loop would run 135. The cut to
    // whole frames loses less than one step of 0.033, well within the 0.1 allowed.
    for (int i = 0; i < half; ++i) {
        Frames(1);
        trail.push_back(body.Position());
    }
    EXPECT_NEAR(agent->RemainingDistance(), length / 2.0f, 0.1f);
    // The second half plus a second to spare. Just its end point joins the trail, so CrossesRect
    // sees this part as one straight leg.
    Frames(half + 60);
    trail.push_back(body.Position());
    EXPECT_FALSE(CrossesRect(trail, {-0.2f, -3}, {0.2f, 3}));
    EXPECT_NEAR(Distance(body.Position(), {3, 0, 0}), 0.25f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), 0.25f, 1e-3f);

    // Arrived: more frames do not move it.
    Vec3 stopped = body.Position();
    Frames(30);
    EXPECT_EQ(body.Position(), stopped);
    // It faces the way it walked (the last leg heads toward +x and down from the wall end).
    EXPECT_GT(body.Forward().x, 0.3f);
}

// Moves the body the way the characters do: a step toward the steering target, only while the destination is
// farther than the step. The agent must close the last gap itself.
struct StepMover : public eng::Component {
    // Must be set before the first frame, since Update uses it without a null check.
    NavAgent* agent = nullptr;
    void Update(float dt) override {
        if (!agent->HasPath()) return;
        Vec3 pos = transform().Position();
        // Straight distance to the destination, not the length of the way around corners.
        float remaining = Distance(pos, agent->Destination());
        Vec3 dir = (agent->SteeringTarget() - pos).Normalized();
        Vec3 offset = dir * (agent->Speed() * dt);
        // At speed 3.7 a step is about 0.062, so the mover stops with up to that much left to go.
        if (remaining > offset.Length()) transform().SetPosition(pos + offset);
    }
};

TEST_F(NavAgentTest, OwnerDrivenBodyFollowsTheCornersAndEndsExactlyOnTheDestination) {
    Floor({0, 0, 0}, {12, 12});
    Box(0, 0, {0.4f, 1, 6});
    for (float speed : {1.0f, 3.7f}) {
        SCOPED_TRACE(speed);
        NavAgent* agent = Agent({-3, 0, 0.3f}, speed);
        agent->SetDrivesBody(false);
        auto* mover = agent->gameObject().AddComponent<StepMover>();
        mover->agent = agent;
        Vec3 target{3.123f, 0, -0.41f};
        ASSERT_TRUE(agent->SetDestination(target));
        float length = agent->RemainingDistance();
        std::vector<Vec3> trail;
        // The time for the planned length at this speed, plus half a second for the last gap.
        int frames = static_cast<int>(length / speed * 60.0f) + 30;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            trail.push_back(agent->transform().Position());
        }
        EXPECT_FALSE(CrossesRect(trail, {-0.2f, -3}, {0.2f, 3}));
        // Far tighter than the smallest step here (1/60), so a body left where the mover stops
        // would fail.
        EXPECT_LT(Distance(agent->transform().Position(), target), 1e-4f);
        // Corner cutting is bounded by a step: the walked length is close to the planned one.
        EXPECT_NEAR(PathLength(trail), length - PlaneDistance({-3, 0, 0.3f}, trail.front()), 0.1f);
        agent->gameObject().Destroy();
        Frames(1);
    }
}

// Four overlapping boxes close a pen around (5, 0) with no gap at its corners. A partial way still
// counts as success for SetDestination, and PathStatus tells it from a complete one.
TEST_F(NavAgentTest, UnreachableDestinationStopsAtTheNearestSpotAndReportsIt) {
    Floor({0, 0, 0}, {16, 16});
    Box(5, -2, {4.4f, 1, 0.4f});
    Box(5, 2, {4.4f, 1, 0.4f});
    Box(3, 0, {0.4f, 1, 4.4f});
    Box(7, 0, {0.4f, 1, 4.4f});
    NavAgent* agent = Agent({-5, 0, 0}, 4.0f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    // Now the end of the partial way, no longer the point asked for; the check below wants them
    // more than 1 apart.
    Vec3 end = agent->Destination();
    EXPECT_GT(PlaneDistance(end, {5, 0, 0}), 1.0f);
    // Four seconds at speed 4 cover 16 units, ample for the way to the pen.
    Frames(240);
    EXPECT_LT(Distance(agent->transform().Position(), end), 1e-4f);
    EXPECT_FALSE(agent->transform().Position().x > 3.0f && std::fabs(agent->transform().Position().z) < 2.0f);
}

TEST_F(NavAgentTest, NoWayLeavesTheAgentStandingAndSaysSo) {
    Floor({0, 0, 0}, {6, 6});
    NavAgent* agent = Agent({40, 0, 40}, 2.0f);
    // Has to exist before SetDestination, or the message would be missed.
    eng::LogCapture log;
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.Contains("No walkable way"));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
    // With no way the steering target is the agent's own position, so an owner heading for it gets
    // no direction to move in.
    EXPECT_EQ(agent->SteeringTarget(), (Vec3{40, 0, 40}));
    Frames(30);
    EXPECT_EQ(agent->transform().Position(), (Vec3{40, 0, 40}));
}

TEST_F(NavAgentTest, DisabledAgentPlansNothingAndDisablingDropsTheWay) {
    Floor({0, 0, 0}, {10, 10});
    NavAgent* agent = Agent({-3, 0, 0}, 2.0f);
    agent->SetEnabled(false);
    // The call fails, yet the destination asked for is kept, as the check of Destination shows.
    EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->Destination(), (Vec3{3, 0, 0}));

    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    // Ten frames at speed 2 put the body a third of a unit along, so the way is dropped in the
    // middle of a walk.
    Frames(10);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    Vec3 at = agent->transform().Position();
    // Enabling again must not resume the old way; a new SetDestination is needed.
    agent->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(agent->transform().Position(), at);
}

TEST_F(NavAgentTest, ObstacleAppearingOnTheWayMakesTheAgentGoAround) {
    Floor({0, 0, 0}, {12, 12});
    eng::NavObstacle* wall = Box(0, 0, {0.4f, 1, 6});
    // Inactive before the way is planned, so the plan is one straight line: just start and end.
    wall->gameObject().SetActive(false);
    NavAgent* agent = Agent({-4, 0, 0}, 2.0f);
    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    EXPECT_EQ(agent->Corners().size(), 2u);
    Frames(30);  // a metre on, still short of the wall's place
    wall->gameObject().SetActive(true);
    std::vector<Vec3> trail;
    // SetDestination is not called again, so the agent has to notice the wall and plan anew by
    // itself. 600 frames allow 20 units, about twice what the detour needs.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        trail.push_back(agent->transform().Position());
    }
    EXPECT_FALSE(CrossesRect(trail, {-0.2f, -3}, {0.2f, 3}));
    EXPECT_LT(Distance(agent->transform().Position(), {4, 0, 0}), 1e-3f);
}

TEST_F(NavAgentTest, WarpJumpsAndDropsTheWay) {
    Floor({0, 0, 0}, {10, 10});
    NavAgent* agent = Agent({-3, 0, 0}, 2.0f);
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    agent->Warp({1, 0, 2});
    EXPECT_EQ(agent->transform().Position(), (Vec3{1, 0, 2}));
    EXPECT_FALSE(agent->HasPath());
    // A way that survived the warp would show here as a third of a unit of movement.
    Frames(10);
    EXPECT_EQ(agent->transform().Position(), (Vec3{1, 0, 2}));
}

TEST_F(NavAgentTest, CopiesKeepTheSettingsButNotTheWay) {
    eng::RegisterNavTypes();
    const eng::TypeInfo* info = eng::TypeRegistry::Instance().FindByName("NavAgent");
    ASSERT_NE(info, nullptr);
    // These are the settings compared on the copy below, looked up by their registered names.
    for (const char* field : {"speed", "angularSpeed", "stoppingDistance", "driveBody"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
    Floor({0, 0, 0}, {10, 10});
    NavAgent* agent = Agent({-3, 0, 0}, 2.5f);
    agent->SetStoppingDistance(0.4f);
    agent->SetAngularSpeed(90);
    agent->SetDrivesBody(false);
    // The original must have a way when it is copied, or a copy without one would prove nothing.
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    eng::GameObject* copy = scene().Instantiate(agent->gameObject());
    auto* other = copy->GetComponent<NavAgent>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Speed(), 2.5f);
    EXPECT_EQ(other->StoppingDistance(), 0.4f);
    EXPECT_EQ(other->AngularSpeed(), 90.0f);
    EXPECT_FALSE(other->DrivesBody());
    EXPECT_FALSE(other->HasPath());
}

}  // namespace

// The walking grid plans ways the worker's motor can walk: around a wall, beside a solid target, under
// what hangs high, and again once a new solid appears.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/physics/PhysicsFixture.h"
#include "WalkGrid.h"

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr int kPlayer = 10, kMoving = 9;

class WalkGridTest : public physics_test::PhysicsTest {
  public:
    WalkGridTest() {
        // A 20 x 20 floor whose top is at y = 0, and the worker on it.
        eng::GameObject* floor = Object("Floor", {0, -0.2f, 0}, 6);
        Box(floor, {20, 0.2f, 20}, false);
        worker = Object("Worker", {-5, 0, -5}, kPlayer)->AddComponent<eng::CharacterMotor>();
        worker->radius = 0.35f;
        worker->height = 1.9f;
        worker->center = {0, 0.95f, 0};
    }
    eng::BoxCollider* Solid(const char* name, Vec3 at, Vec3 size, int layer = 0) {
        return Box(Object(name, at, layer), size, false);
    }
    bool Plan(Vec2 from, Vec2 to) {
        eng::PhysicsWorld& world = eng::PhysicsWorld::Of(engine);
        world.SyncTransforms();
        grid.Refresh(world, *worker, kMoving);
        return grid.FindWay(from, to, corners, exact);
    }
    // Every stretch of the way, sampled finely, keeps the worker's radius off `box` (x, z centre, half
    // sizes).
    ::testing::AssertionResult ClearOf(Vec2 from, Vec2 centre, Vec2 half) const {
        Vec2 at = from;
        for (Vec2 corner : corners) {
            for (int i = 0; i <= 100; ++i) {
                Vec2 p = at + (corner - at) * (static_cast<float>(i) / 100);
                float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.0f);
                float dy = std::max(std::fabs(p.y - centre.y) - half.y, 0.0f);
                if (std::hypot(dx, dy) < 0.35f)
                    return ::testing::AssertionFailure() << "passes through (" << p.x << ", " << p.y << ")";
            }
            at = corner;
        }
        return ::testing::AssertionSuccess();
    }

    eng::CharacterMotor* worker = nullptr;
    WalkGrid grid;
    std::vector<Vec2> corners;
    bool exact = false;
};

TEST_F(WalkGridTest, AWayGoesAroundAWallAndEndsOnTheTarget) {
    // A wall from the floor's south edge to z = 5 between the two points: the way turns round its open end.
    Solid("Wall", {0, 0, -2.5f}, {0.4f, 1, 15});
    ASSERT_TRUE(Plan({-5, -5}, {5, -5}));
    EXPECT_TRUE(exact);
    ASSERT_GE(corners.size(), 2u) << "a straight line would cross the wall";
    EXPECT_TRUE(ClearOf({-5, -5}, {0, -2.5f}, {0.2f, 7.5f}));
    float north = -10;
    for (Vec2 c : corners) north = std::max(north, c.y);
    EXPECT_GT(north, 5.0f) << "round the wall's end";
    EXPECT_FLOAT_EQ(corners.back().x, 5);
    EXPECT_FLOAT_EQ(corners.back().y, -5);

    // Nothing in between: one straight stretch.
    ASSERT_TRUE(Plan({-5, -5}, {-5, 5}));
    EXPECT_EQ(corners.size(), 1u);
}

TEST_F(WalkGridTest, WhatTheWorkerCannotStandOnOrWalkThrough) {
    Solid("Crate", {3, 0, 3}, {2, 1, 2});
    // A target inside a solid: the way ends at the nearest place he can stand, beside it.
    ASSERT_TRUE(Plan({-5, -5}, {3, 3}));
    EXPECT_FALSE(exact);
    Vec2 end = corners.back();
    float gap = std::max(std::fabs(end.x - 3), std::fabs(end.y - 3));
    EXPECT_GT(gap, 1.0f + 0.35f);
    EXPECT_LT(gap, 1.0f + 0.35f + 2 * WalkGrid::kCell);

    // Off the floor there is nowhere to go; a beam over his head, a low sill and a walking customer stop
    // nobody.
    EXPECT_FALSE(grid.IsOpen({15, 0}));
    Solid("Beam", {-2, 2.5f, 0}, {0.5f, 0.5f, 20});
    Solid("Sill", {-3, 0, 0}, {0.5f, 0.2f, 20});
    Solid("Customer", {-4, 0, 0}, {0.8f, 1.8f, 0.8f}, kMoving);
    ASSERT_TRUE(Plan({-5, -5}, {-1, -5}));
    EXPECT_EQ(corners.size(), 1u);
    EXPECT_TRUE(grid.IsOpen({-2, 0}));
    EXPECT_TRUE(grid.IsOpen({-4, 0}));
}

TEST_F(WalkGridTest, ANewSolidIsSeenAtTheNextRefresh) {
    ASSERT_TRUE(Plan({-5, 0}, {5, 0}));
    const auto before = grid.Generation();
    EXPECT_EQ(corners.size(), 1u);
    ASSERT_TRUE(Plan({-5, 0}, {5, 0}));
    EXPECT_EQ(grid.Generation(), before) << "nothing changed, nothing rebuilt";
    Solid("Machine", {0, 0, 0}, {2, 1, 6});
    ASSERT_TRUE(Plan({-5, 0}, {5, 0}));
    EXPECT_NE(grid.Generation(), before);
    EXPECT_TRUE(ClearOf({-5, 0}, {0, 0}, {1, 3}));
}

}  // namespace

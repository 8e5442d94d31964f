// The walkable mesh from floors and obstacles, and the ways found on it.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace {

using eng::NavPathStatus;
using eng::Vec2;
using eng::Vec3;

class NavMeshTest : public NavFixture {
  protected:
    NavPathStatus Find(Vec3 from, Vec3 to) {
        return eng::NavWorld::Of(engine).FindPath(from, to, corners, end);
    }
    std::vector<Vec3> corners;
    Vec3 end;
};

TEST_F(NavMeshTest, WayGoesAroundAWallAndIsStraightWithoutIt) {
    Floor({0, 0, 0}, {12, 12});
    // A wall across the middle, open at both ends of the floor.
    eng::NavObstacle* wall = Box(0, 0, {0.4f, 1, 6});

    ASSERT_EQ(Find({-3, 0, 0}, {3, 0, 0}), NavPathStatus::Complete);
    ASSERT_TRUE(eng::NavWorld::Of(engine).Mesh().IsBuilt());
    EXPECT_GE(corners.size(), 3u);
    EXPECT_FALSE(CrossesRect(corners, {-0.2f, -3}, {0.2f, 3}));
    // Around a wall end at z = +-3: at least the two legs to the end of the wall.
    EXPECT_GT(PathLength(corners), 2 * std::hypot(3.0f, 3.0f));
    EXPECT_EQ(corners.back(), (Vec3{3, 0, 0}));
    EXPECT_EQ(end, (Vec3{3, 0, 0}));

    wall->gameObject().SetActive(false);
    ASSERT_EQ(Find({-3, 0, 0}, {3, 0, 0}), NavPathStatus::Complete);
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(PathLength(corners), 6.0f, 0.05f);
}

TEST_F(NavMeshTest, UnreachableDestinationsEndAtTheNearestReachableSpot) {
    Floor({0, 0, 0}, {16, 16});
    // A closed pen around (5, 0): its inside cannot be reached from outside.
    Box(5, -2, {4.4f, 1, 0.4f});
    Box(5, 2, {4.4f, 1, 0.4f});
    Box(3, 0, {0.4f, 1, 4.4f});
    Box(7, 0, {0.4f, 1, 4.4f});

    struct Case {
        const char* what;
        Vec3 target;
    };
    for (const Case& c : {Case{"inside a closed pen", {5, 0, 0}}, Case{"far beyond the floor", {40, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Find({-5, 0, 0}, c.target), NavPathStatus::Partial);
        ASSERT_FALSE(corners.empty());
        EXPECT_EQ(end, corners.back());
        EXPECT_GT(PlaneDistance(end, c.target), 1.0f);
        EXPECT_FALSE(CrossesRect(corners, {2.8f, -2.2f}, {7.2f, 2.2f}));
        // The way ends on the walkable area, not in mid-air.
        Vec3 onMesh;
        EXPECT_TRUE(eng::NavWorld::Of(engine).SamplePosition(end, 0.05f, onMesh));
    }
}

TEST_F(NavMeshTest, DestinationBesideAnObstacleIsReachedExactly) {
    Floor({0, 0, 0}, {10, 10});
    Box(0, 0, {2, 1, 2});
    // Touching the box: inside the margin that the agent radius keeps off the mesh.
    Vec3 beside{1.05f, 0, 0};
    Vec3 onMesh;
    EXPECT_FALSE(eng::NavWorld::Of(engine).SamplePosition(beside, 0.05f, onMesh)) << "not on the mesh itself";
    ASSERT_EQ(Find({4, 0, 0}, beside), NavPathStatus::Complete);
    EXPECT_EQ(corners.back(), beside);
}

TEST_F(NavMeshTest, StartFarFromTheMeshHasNoWay) {
    Floor({0, 0, 0}, {6, 6});
    EXPECT_EQ(Find({30, 0, 30}, {0, 0, 0}), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavMeshTest, WithoutAnyFloorWaysAreStraightLines) {
    Box(0, 0, {1, 1, 1});
    EXPECT_FALSE(eng::NavWorld::Of(engine).UsesMesh());
    ASSERT_EQ(Find({-3, 0, 0}, {3, 0, 0}), NavPathStatus::Complete);
    EXPECT_EQ(corners, (std::vector<Vec3>{{-3, 0, 0}, {3, 0, 0}}));
}

TEST_F(NavMeshTest, FloorsOnlyCountWhileActiveAndTheMeshFollowsThem) {
    // Two floors with a gap between them: a way across exists only while the bridge is there.
    Floor({-4, 0, 0}, {4, 4});
    Floor({4, 0, 0}, {4, 4});
    eng::NavSurface* bridge = Floor({0, 0, 0}, {4.5f, 2});
    ASSERT_EQ(Find({-4, 0, 0}, {4, 0, 0}), NavPathStatus::Complete);
    std::uint32_t generation = eng::NavWorld::Of(engine).Generation();

    bridge->gameObject().SetActive(false);
    EXPECT_TRUE(eng::NavWorld::Of(engine).IsDirty());
    EXPECT_EQ(Find({-4, 0, 0}, {4, 0, 0}), NavPathStatus::Partial);
    EXPECT_LT(end.x, -1.5f);
    EXPECT_GT(eng::NavWorld::Of(engine).Generation(), generation);
}

TEST_F(NavMeshTest, GeometryWithoutFloorsBuildsNothing) {
    eng::NavGeometry g;
    g.AddBox(eng::Mat4{}, {0, 0.5f, 0}, {1, 1, 1});
    eng::NavMesh mesh;
    EXPECT_FALSE(mesh.Build(g, eng::NavSettings{}));
    EXPECT_FALSE(mesh.IsBuilt());
    std::vector<Vec3> c;
    Vec3 e;
    EXPECT_EQ(mesh.FindPath({0, 0, 0}, {1, 0, 0}, c, e), NavPathStatus::Invalid);
}

TEST_F(NavMeshTest, DownwardFacingFloorsAreStillWalkable) {
    eng::NavGeometry g;
    // The opposite winding of the surface component's corners: both must come out as floor.
    g.AddFloorQuad({-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3});
    eng::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, eng::NavSettings{}));
    EXPECT_GT(mesh.PolygonCount(), 0);
}

}  // namespace

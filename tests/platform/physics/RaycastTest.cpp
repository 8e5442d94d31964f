/*
 * Casts rays and overlap spheres into a small fixed scene and checks which volume they find on the
 * layers asked for. The floor and a turned trigger pad share layer 6, while a crate stands on
 * layer 0, so the mask decides what a query can see. The set-up runs before each test, and the
 * tests then query the world directly, running a frame only where a moved object has to be
 * noticed.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;
using eng::Vec3;

namespace {

constexpr int kGroundMask = 1 << 6;

class Probe : public PhysicsTest {
  public:
    void SetUp() override {
        floor = Object("Floor", {0, -0.2f, 0}, 6);
        Box(floor, {10, 0.2f, 10}, false);  // top at 0
        auto* crate = Object("Crate", {3, 0, 3}, 0);
        Box(crate, {1, 0.5f, 1}, false);  // top at 0.5, on layer 0
        auto* pad = Object("Pad", {-3, 0, -3}, 6);
        pad->transform().SetEulerAngles({0, 45, 0});
        // The pad has no height, so it is a sheet at the object's own level, which the last line
        // of the set-up raises to y = 1.
        Box(pad, {2, 0, 2}, true);  // a flat trigger on the ground layer, turned into a diamond
        pad->transform().SetPosition({-3, 1, -3});
    }
    eng::GameObject* floor = nullptr;
};

// One ray and the nearest volume it should report; object and distance are read only when a hit is
// expected.
struct CastCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    int mask;
    bool hits;
    const char* object;
    float distance;
};

TEST_F(Probe, DownwardRayFindsTheGroundOnItsLayerOnly) {
    const Vec3 down{0, -1, 0};
    // The pad's corners lie sqrt(2), about 1.41, from its centre along x and z. An offset of 1.3
    // along x is therefore inside, while (1, 1) is outside although the unturned square would
    // reach it, so that ray goes on to the floor 1.5 below.
    const CastCase cases[] = {
        {"foot just above the floor", {0, 0.05f, 0}, down, 1, kGroundMask, true, "Floor", 0.05f},
        {"another layer only", {0, 0.05f, 0}, down, 1, 1 << 0, false, "", 0},
        {"beyond the floor's footprint", {20, 0.05f, 0}, down, 1, kGroundMask, false, "", 0},
        {"floor farther than the ray", {0, 2, 0}, down, 1, kGroundMask, false, "", 0},
        {"crate ignored on the ground mask", {3, 1, 3}, down, 2, kGroundMask, true, "Floor", 1},
        {"crate first with every layer", {3, 1, 3}, down, 2, ~0, true, "Crate", 0.5f},
        {"turned pad: inside the diamond", {-3 + 1.3f, 1.5f, -3}, down, 1, kGroundMask, true, "Pad", 0.5f},
        {"turned pad: outside the diamond",
         {-3 + 1, 1.5f, -3 + 1},
         down,
         2,
         kGroundMask,
         true,
         "Floor",
         1.5f},
        {"foot sunk into the floor", {0, -0.1f, 0}, down, 1, kGroundMask, true, "Floor", 0},
        {"upward from below", {0, -3, 0}, {0, 1, 0}, 5, kGroundMask, true, "Floor", 2.8f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RaycastHit hit;
        bool found = eng::PhysicsWorld::Of(engine).Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.hits);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().Name(), c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.origin.y + c.direction.y * c.distance, 1e-4f);
        // A ray starting inside a volume crosses no surface, so its normal is left unchecked.
        if (c.distance > 0) {
            EXPECT_NEAR(hit.normal.y, -c.direction.y, 1e-4f);
        }
    }
}

TEST_F(Probe, FloorMovedByCodeIsSeenInTheNextFrame) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::PhysicsWorld::Of(engine).Raycast({0, 0.05f, 0}, {0, -1, 0}, 1, kGroundMask, hit));
    floor->transform().SetPosition({30, -0.2f, 0});
    // The new position is picked up while the frame runs. Switching the object off, further down,
    // takes effect without one.
    engine.Frame(0.02f);
    EXPECT_FALSE(eng::PhysicsWorld::Of(engine).Raycast({0, 0.05f, 0}, {0, -1, 0}, 1, kGroundMask, hit));
    EXPECT_TRUE(eng::PhysicsWorld::Of(engine).Raycast({30, 0.05f, 0}, {0, -1, 0}, 1, kGroundMask, hit));
    floor->SetActive(false);
    EXPECT_FALSE(eng::PhysicsWorld::Of(engine).Raycast({30, 0.05f, 0}, {0, -1, 0}, 1, kGroundMask, hit));
}

TEST_F(Probe, OverlapSphereReportsTouchingVolumesOnTheMask) {
    // Hits are appended and the list is never cleared between calls, so it ends up with the crate
    // from the first query and the floor from the last.
    std::vector<eng::Collider*> found;
    // The sphere's lowest point is at 0.4, under the crate's top at 0.5. Raised by 0.2 it ends at
    // 0.6 and misses.
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).OverlapSphere({3, 0.6f, 3}, 0.2f, ~0, found), 1);  // the crate
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).OverlapSphere({3, 0.8f, 3}, 0.2f, ~0, found), 0);  // above it
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).OverlapSphere({3, 0.6f, 3}, 0.2f, kGroundMask, found), 0);
    EXPECT_EQ(eng::PhysicsWorld::Of(engine).OverlapSphere({0, 0, 0}, 0.1f, kGroundMask, found),
              1);  // the floor
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().Name(), "Crate");
    EXPECT_EQ(found[1]->gameObject().Name(), "Floor");
}

}  // namespace

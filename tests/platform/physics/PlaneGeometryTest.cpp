/*
 * Checks the plain geometry under the physics code, without an engine or scene. Circles are swept
 * against box and round outlines in the ground plane, and rays are cast against the same shapes
 * with their height range added. Two helpers fill in a shape centred on the origin, and each test
 * walks through a table of cases whose distances and normals can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PlaneGeometry.h"

using eng::ColliderShape;
using eng::Vec2;
using eng::Vec3;

namespace {

ColliderShape Box(Vec2 half, float yawDegrees = 0) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.half = half;
    // The sign flips because a positive yaw about the vertical axis turns the opposite way to a
    // positive angle in the (x, z) plane.
    s.angle = -yawDegrees * eng::kDeg2Rad;
    s.yMin = 0;
    s.yMax = 1;
    return s;
}
// The height range runs from -radius to radius, so a cylinder made here is as tall as it is wide
// and shares its top and bottom with the sphere.
ColliderShape Round(ColliderShape::Kind kind, float radius) {
    ColliderShape s;
    s.kind = kind;
    s.radius = radius;
    s.yMin = -radius;
    s.yMax = radius;
    return s;
}

// A circle of radius 0.5 travels from its start by the given move; t is the fraction of that move
// made at first contact, not a distance.
struct SweepCase {
    const char* name;
    ColliderShape shape;
    Vec2 from, move;
    bool hits;
    float t;
    Vec2 normal;
};

TEST(PlaneGeometry, CircleSweepFindsFirstContact) {
    const float diag = std::sqrt(0.5f);
    // In the grazing case the centre passes 0.4 above the corner at (-1, 1). Contact comes when it
    // is sqrt(0.25 - 0.16) = 0.3 short of it in x, at -1.3, which is 1.7 of the 6 units, with
    // normal (-0.3, 0.4) / 0.5. An overlap at the start is a hit at t = 0 only when the move goes
    // deeper.
    const SweepCase cases[] = {
        {"box face head on", Box({1, 1}), {-3, 0}, {4, 0}, true, 0.375f, {-1, 0}},
        {"box corner on the diagonal",
         Box({1, 1}),
         {-3, -3},
         {4, 4},
         true,
         (2 - 0.5f * diag) / 4,
         {-diag, -diag}},
        {"box corner grazed", Box({1, 1}), {-3, 1.4f}, {6, 0}, true, 1.7f / 6, {-0.6f, 0.8f}},
        {"passes beside the box", Box({1, 1}), {-3, 1.6f}, {6, 0}, false, 0, {}},
        {"stops short of the box", Box({1, 1}), {-3, 0}, {1, 0}, false, 0, {}},
        {"box turned a quarter", Box({2, 0.5f}, 90), {-3, 0}, {4, 0}, true, 0.5f, {-1, 0}},
        {"box turned to a diamond",
         Box({1, 1}, 45),
         {-3, 0},
         {4, 0},
         true,
         (3 - std::sqrt(2.0f) - 0.5f) / 4,
         {-1, 0}},
        {"overlapping, moving in", Box({1, 1}), {-1.2f, 0}, {1, 0}, true, 0, {-1, 0}},
        {"overlapping, moving out", Box({1, 1}), {-1.2f, 0}, {-1, 0}, false, 0, {}},
        {"circle head on", Round(ColliderShape::Kind::Cylinder, 1), {-3, 0}, {4, 0}, true, 0.375f, {-1, 0}},
        {"circle passed by", Round(ColliderShape::Kind::Sphere, 1), {-3, 1.6f}, {6, 0}, false, 0, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::plane::SweepHit hit;
        ASSERT_EQ(eng::plane::SweepCircle(c.from, 0.5f, c.move, c.shape, hit), c.hits);
        // Without a contact the time and normal mean nothing, so the zeros in those table rows are
        // not compared.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.t, c.t, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
}

struct RayCase {
    const char* name;
    ColliderShape shape;
    Vec3 origin, dir;
    bool hits;
    float distance;
    Vec3 normal;
};

TEST(PlaneGeometry, RaysMeetBoxesSpheresAndUprightCapsules) {
    // Capsules count as flat-topped cylinders: at x = 0.9 the ray still stops at height 1, where a
    // sphere would already curve away. A ray starting inside a shape reports distance 0 and a
    // normal opposite to its direction.
    const RayCase cases[] = {
        {"box from above", Box({1, 1}), {0.5f, 3, 0.5f}, {0, -1, 0}, true, 2, {0, 1, 0}},
        {"box from the side", Box({1, 2}), {-4, 0.5f, 0}, {1, 0, 0}, true, 3, {-1, 0, 0}},
        {"turned box along its long side", Box({1, 2}, 90), {0, 0.5f, -4}, {0, 0, 1}, true, 3, {0, 0, -1}},
        {"box missed above", Box({1, 1}), {-4, 1.5f, 0}, {1, 0, 0}, false, 0, {}},
        {"sphere", Round(ColliderShape::Kind::Sphere, 1), {0, 5, 0}, {0, -1, 0}, true, 4, {0, 1, 0}},
        {"sphere missed beside its box corner",
         Round(ColliderShape::Kind::Sphere, 1),
         {0.9f, 5, 0.9f},
         {0, -1, 0},
         false,
         0,
         {}},
        {"capsule top",
         Round(ColliderShape::Kind::Cylinder, 1),
         {0.9f, 5, 0},
         {0, -1, 0},
         true,
         4,
         {0, 1, 0}},
        {"capsule side", Round(ColliderShape::Kind::Cylinder, 1), {-3, 0, 0}, {1, 0, 0}, true, 2, {-1, 0, 0}},
        {"behind the ray", Box({1, 1}), {0, -3, 0}, {0, -1, 0}, false, 0, {}},
        {"inside", Box({1, 1}), {0, 0.5f, 0}, {0, -1, 0}, true, 0, {0, 1, 0}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 exposes a hit that never writes its distance, since the expected values
        // are zero or more.
        float distance = -1;
        Vec3 normal;
        ASSERT_EQ(eng::plane::RayCast(c.origin, c.dir, 10, c.shape, distance, normal), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(normal.z, c.normal.z, 1e-4f);
    }
}

}  // namespace

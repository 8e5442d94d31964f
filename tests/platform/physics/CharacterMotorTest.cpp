/*
 * Pushes a character into boxes with small moves and checks where it comes to rest. The fixture
 * adds a character of radius 0.5 and walls standing on y = 0 to the shared physics scene, and the
 * tests read the object's position after calling the motor. Most expected stops are the near face
 * of a wall less the character's radius. Except for the landing test, no frames are run, so
 * positions change only through the calls made here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;
using eng::Vec3;

namespace {

class Motion : public PhysicsTest {
  public:
    // A worker-sized character standing at `at` (feet on the ground at y = 0).
    eng::CharacterMotor* Character(Vec3 at, int layer = 10) {
        eng::GameObject* o = Object("W", at, layer);
        auto* m = o->AddComponent<eng::CharacterMotor>();
        m->radius = 0.5f;
        return m;
    }
    // A solid box standing on the floor, centred at (x, z) in the plane.
    eng::BoxCollider* Wall(float x, float z, Vec3 size, int layer = 0, float yaw = 0) {
        eng::GameObject* o = Object("Wall", {x, 0, z}, layer);
        o->transform().SetEulerAngles({0, yaw, 0});
        return Box(o, size, false);
    }
    static Vec3 At(eng::CharacterMotor* m) { return m->transform().Position(); }
};

TEST_F(Motion, SlidingAlongAWallKeepsTheTangentialPart) {
    Wall(0, 2, {40, 2, 0.05f});  // face at z = 1.975
    auto* m = Character({0, 0, 0});
    for (int i = 0; i < 100; ++i) {
        // Every step asks for 0.1 along both axes. The x part is never blocked, so 100 steps give
        // x = 10, while z stops at 1.975 - 0.5 = 1.475.
        int flags = m->Move({0.1f, 0, 0.1f});
        ASSERT_LE(At(m).z, 1.975f - 0.5f + 1e-4f) << "step " << i;
        // Contact comes at about step 15, where z would reach 1.5, so from step 21 on the side
        // flag must be set at each move.
        if (i > 20) {
            EXPECT_TRUE(flags & eng::CharacterMotor::kCollidedSides);
        }
    }
    EXPECT_NEAR(At(m).x, 10.0f, 1e-3f);
    EXPECT_NEAR(At(m).z, 1.475f, 0.01f);
}

TEST_F(Motion, NeverPassesThroughAThinWall) {
    Wall(0, 1, {4, 2, 0.02f});
    auto* m = Character({0, 0, 0});
    // Five units per second in steps of 0.02 s, then one move far beyond the wall.
    for (int i = 0; i < 100; ++i) {
        m->Move({0, 0, 5 * 0.02f});
        ASSERT_LT(At(m).z, 1 - 0.01f - 0.5f + 1e-4f) << "step " << i;
    }
    // The character is already resting against the wall here. A move that only tested its end
    // point would find free space at z = 50 and jump the 0.02 thick wall.
    m->Move({0, 0, 50});
    EXPECT_LT(At(m).z, 0.5f);
    // A long wall turned by 30 degrees: the character slides along it but stays on its own side.
    eng::GameObject* turned = Object("Turned", {10, 0, 1});
    turned->transform().SetEulerAngles({0, 30, 0});
    Box(turned, {40, 2, 0.02f}, false);
    m->transform().SetPosition({10, 0, 0});
    // No frame runs between placing these objects and moving, so the world is brought up to date
    // by hand.
    eng::PhysicsWorld::Of(engine).SyncTransforms();
    Vec3 normal = turned->transform().Forward();
    for (int i = 0; i < 50; ++i) {
        m->Move({0, 0, 5 * 0.02f});
        // The dot product is the signed distance from the wall's middle plane, negative on the
        // starting side. Touching means half the thickness plus the radius, 0.01 + 0.5 = 0.51.
        ASSERT_LE(eng::Dot(At(m) - Vec3{10, 0, 1}, normal), -0.51f + 1e-3f) << "step " << i;
    }
    EXPECT_LT(At(m).x, 10.0f);  // slid along the wall
}

TEST_F(Motion, CornerHoldsTheCharacterWithoutPenetration) {
    Wall(2, 0, {0.1f, 2, 10});  // face at x = 1.95
    Wall(0, 2, {10, 2, 0.1f});  // face at z = 1.95
    auto* m = Character({0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        m->Move({0.12f, 0, 0.1f});
        Vec3 p = At(m);
        // With both directions blocked there is nothing left to slide along. Normalising such a
        // zero remainder would give values that are not finite, which this line reports first.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        ASSERT_LE(p.x, 1.45f + 1e-4f);
        ASSERT_LE(p.z, 1.45f + 1e-4f);
    }
    EXPECT_NEAR(At(m).x, 1.45f, 0.01f);
    EXPECT_NEAR(At(m).z, 1.45f, 0.01f);
}

// One obstacle and whether it stops the character. The builder also receives the motor, so that a
// case can attach things to the character itself.
struct BlockCase {
    const char* name;
    std::function<void(Motion&, eng::CharacterMotor*)> build;
    bool blocks;
};

// Scenes are built and the character moves without a single frame: motion reads the shapes directly.
TEST_F(Motion, WhatBlocksTheCharacter) {
    const BlockCase cases[] = {
        {"solid wall",
         [](Motion& t, eng::CharacterMotor*) {
             t.Wall(1.5f, 0, {0.1f, 2, 4});
         },
         true},
        {"trigger wall",
         [](Motion& t, eng::CharacterMotor*) {
             t.Wall(1.5f, 0, {0.1f, 2, 4})->isTrigger = true;
         },
         false},
        {"wall on a layer the character does not touch",
         [](Motion& t, eng::CharacterMotor*) {
             eng::PhysicsWorld::Of(t.engine).SetLayersCollide(10, 3, false);
             t.Wall(1.5f, 0, {0.1f, 2, 4}, 3);
         },
         false},
        {"the character's own capsule and a carried part",
         [](Motion& t, eng::CharacterMotor* m) {
             // The part's box reaches from 0.6 to 1.2 in front of the character, beyond its radius
             // of 0.5, so it would stop the first moves if the character's own children counted as
             // obstacles.
             auto* own = m->gameObject().AddComponent<eng::CapsuleCollider>();
             own->center = {0, 1, 0};
             eng::GameObject* part = t.Object("Stack", {0.9f, 0, 0}, 10, &m->gameObject());
             t.Box(part, {0.6f, 1, 0.6f}, false);
         },
         false},
        {"curb lower than the step height",
         [](Motion& t, eng::CharacterMotor*) {
             t.Wall(2, 0, {1, 0.2f, 4});
         },
         false},
        {"beam above the head",
         [](Motion& t, eng::CharacterMotor*) {
             auto* beam = t.Wall(1.5f, 0, {0.1f, 1, 4});
             // This replaces the centre set by Box and lifts the beam to heights from 2.5 to 3.5.
             beam->center = {0, 3, 0};
         },
         false},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetActiveScene(std::make_unique<eng::Scene>(c.name, 1));
        // The world belongs to the engine and outlives the scene, so the layer pair switched off
        // by one case is allowed again before the next is built.
        eng::PhysicsWorld::Of(engine).SetLayerMatrix([](int, int) { return true; });
        auto* m = Character({0, 0, 0});
        c.build(*this, m);
        for (int i = 0; i < 30; ++i) m->Move({0.1f, 0, 0});
        // Blocked means the wall's centre less half its thickness and the radius, 0.95. Free means
        // the full 30 moves of 0.1.
        float expected = c.blocks ? 1.5f - 0.05f - 0.5f : 3.0f;
        EXPECT_NEAR(At(m).x, expected, 0.01f);
    }
}

TEST_F(Motion, StepsOntoLowLedgesAndLandsUnderGravity) {
    auto* floor = Object("Floor", {0, -1, 0}, 6);
    Box(floor, {20, 1, 20}, false);  // top at 0
    Wall(3, 0, {2, 0.2f, 2});        // a low platform, top at 0.2
    auto* m = Character({0, 2, 0});
    // The limit of 120 rounds makes a character that never lands fail the assertion below instead
    // of looping forever.
    for (int i = 0; i < 120 && !m->isGrounded(); ++i) {
        engine.Frame(0.02f);
        m->SimpleMove({0, 0, 0});
    }
    ASSERT_TRUE(m->isGrounded());
    EXPECT_NEAR(At(m).y, 0.0f, 1e-4f);
    // The platform covers x from 2 to 4, so 30 moves of 0.1 end in its middle, where the feet must
    // be at its top.
    for (int i = 0; i < 30; ++i) m->Move({0.1f, 0, 0});
    EXPECT_NEAR(At(m).x, 3.0f, 1e-3f);
    EXPECT_NEAR(At(m).y, 0.2f, 1e-4f);
    EXPECT_TRUE(m->isGrounded());
}

}  // namespace

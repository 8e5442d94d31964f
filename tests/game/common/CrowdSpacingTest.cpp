// Walkers side by side step apart as they walk, but a step aside never takes one onto ground the walkable
// mesh leaves free round a machine.
#include <gtest/gtest.h>

#include <memory>

#include "common/CrowdSpacing.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

using eng::Vec3;

namespace {

constexpr float kBody = 0.3f;

class CrowdSpacingTest : public ::testing::Test {
  protected:
    CrowdSpacingTest() {
        eng::NavWorld::Of(engine).SetSettings(eng::NavSettings{});
        engine.SetActiveScene(std::make_unique<eng::Scene>("crowd", 1));
    }
    eng::Scene& scene() { return *engine.ActiveScene(); }

    void Floor() { scene().CreateObject("floor")->AddComponent<eng::NavSurface>()->SetSize({20, 20}); }
    // A machine 6 m long whose near face runs along z = kFace, from x = -3 to 3.
    void Machine() {
        eng::GameObject* o = scene().CreateObject("machine");
        o->transform().SetPosition({0, 0, kFace - 0.5f});
        o->AddComponent<eng::NavObstacle>()->SetBox({0, 0.5f, 0}, {6, 1, 1});
    }
    eng::GameObject* Walker(Vec3 at) {
        eng::GameObject* o = scene().CreateObject("walker");
        o->transform().SetPosition(at);
        CrowdSpacing::Of(engine).Join(*o, kBody);
        return o;
    }
    // Both walk 12 m along +x at 2 m/s to the end of their lines, each frame heading for it from where it is
    // and stepping aside as a character does. Returns the smallest clearance between the near walker's body
    // and the machine.
    float WalkPast(eng::GameObject& near, eng::GameObject& far) {
        const float dt = 1.0f / 60, speed = 2, share = 0.5f;
        const Vec3 ends[] = {near.transform().Position() + Vec3{12, 0, 0},
                             far.transform().Position() + Vec3{12, 0, 0}};
        eng::GameObject* walkers[] = {&near, &far};
        float clearance = 100;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            for (int i = 0; i < 2; ++i) {
                const Vec3 at = walkers[i]->transform().Position();
                Vec3 to = ends[i] - at;
                to.y = 0;
                const float remaining = to.Length();
                if (remaining < speed * dt) continue;
                const Vec3 forward = to * (speed * dt / remaining);
                const Vec3 aside =
                    CrowdSpacing::Of(engine).Aside(*walkers[i], forward, remaining, forward.Length() * share);
                walkers[i]->transform().SetPosition(at + forward + aside);
            }
            clearance = std::min(clearance, ClearanceOfMachine(near.transform().Position()));
            apart = std::max(apart, far.transform().Position().z - near.transform().Position().z);
        }
        return clearance;
    }
    // How far a body at `p` keeps from the machine's box (below 0: how deep it stands in it).
    static float ClearanceOfMachine(Vec3 p) {
        const float dx = std::abs(p.x) - 3, dz = std::abs(p.z - (kFace - 0.5f)) - 0.5f;
        const float outside = Vec3{std::max(dx, 0.0f), 0, std::max(dz, 0.0f)}.Length();
        return (outside > 0 ? outside : std::max(dx, dz)) - kBody;
    }

    static constexpr float kFace = -0.7f;
    eng::Engine engine;
    float apart = 0;  // the widest the two walkers stood apart across their way
};

TEST_F(CrowdSpacingTest, WalkersSideBySideNextToAMachineStepApartWithoutEnteringIt) {
    Floor();
    Machine();
    // The near walker keeps to the mesh's edge beside the machine; its neighbour on its left pushes it right,
    // toward the machine.
    eng::GameObject* near = Walker({-6, 0, kFace + kBody + 0.1f});
    eng::GameObject* far = Walker({-6, 0, kFace + kBody + 0.5f});
    const float clearance = WalkPast(*near, *far);
    // The mesh keeps the agent's radius (the body's) off the machine, to within a cell of its grid.
    EXPECT_GT(clearance, -eng::NavSettings{}.cellSize) << "the near walker's body stayed out of the machine";
    EXPECT_GT(apart, 0.8f) << "the other stepped away on the open side";
}

TEST_F(CrowdSpacingTest, OnOpenGroundTheSameWalkersStepApartBothWays) {
    Floor();
    eng::GameObject* near = Walker({-6, 0, kFace + kBody + 0.1f});
    eng::GameObject* far = Walker({-6, 0, kFace + kBody + 0.5f});
    const float clearance = WalkPast(*near, *far);
    EXPECT_LT(clearance, -0.2f) << "with nothing in the way the near walker gives way where the machine was";
    EXPECT_GT(apart, 1.2f);
}

}  // namespace

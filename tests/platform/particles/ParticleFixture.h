#pragma once
// An engine with an active scene and helpers that make emitters with a known set-up: no random spread
// unless a test asks for it, long lifetimes, not playing until told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"

namespace test_support {

class ParticleTest : public ::testing::Test {
  public:
    ParticleTest() { engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1)); }

    eng::ParticleSystem* Emitter(const std::string& name = "Fx", eng::GameObject* parent = nullptr) {
        eng::GameObject* o = engine.ActiveScene()->CreateObject(name, parent);
        auto* ps = o->AddComponent<eng::ParticleSystem>();
        Quiet(*ps);
        return ps;
    }
    static void Quiet(eng::ParticleSystem& ps) {
        ps.playOnAwake = false;
        ps.rateOverTime = 0;
        ps.startLifetime = {100, 100};
        ps.startSpeed = {1, 1};
        ps.gravityModifier = 0;
    }
    static void Run(eng::ParticleSystem& ps, float seconds, float frame) {
        int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) ps.Simulate(frame);
    }
    static std::vector<eng::Particle> Read(const eng::ParticleSystem& ps) {
        std::vector<eng::Particle> out(static_cast<std::size_t>(ps.MaxParticles()));
        out.resize(static_cast<std::size_t>(ps.GetParticles(out)));
        return out;
    }

    eng::Engine engine;
};

}  // namespace test_support

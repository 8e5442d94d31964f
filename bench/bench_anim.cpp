// Cost of a frame of animators (the worker, machine operators and a crowd of customers, each with its speed
// parameter set every frame and a looping state with events) and of particle emitters at their busiest.
// Heap allocations are counted by a global operator new replacement and reported per iteration (expected: 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"

namespace {

constexpr int kCharacters = 60;
constexpr int kEmitters = 12;

class Counter : public eng::Component, public eng::IAnimationEventReceiver {
  public:
    long heard = 0;
    void OnAnimationEvent(std::string_view) override { ++heard; }
};

// Call this after the loop, when the iteration count is final. The item rate is per animator or
// emitter, not per frame, and the allocations are the loop's total: 30 over 1000 iterations reads
// as 0.03, so a rare allocation still shows.
void Report(benchmark::State& state, long allocations, int items) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Each iteration sets the parameters, advances and reads the pose of all the characters. The
// animators are advanced directly rather than through the engine's frame, which keeps the rest of
// the engine out of the figure.
void BM_AnimatorFrame(benchmark::State& state) {
    using T = eng::AnimatorParameterType;
    using M = eng::AnimatorConditionMode;
    eng::AnimatorController c;
    c.parameters = {{"Speed", T::Float}, {"Hit", T::Trigger}, {"Carry", T::Bool}};
    c.states = {
        {.name = "Idle", .length = 2},
        {.name = "Walk", .length = 0.8f, .speedParameter = "Speed", .events = {{0, "Step"}, {0.5f, "Step"}}},
        {.name = "Hit", .length = 1, .loop = false, .events = {{0.45f, "Punch"}}}};
    // The loop sets Speed to 1 or 0 only, so each change crosses the 0.1 threshold. Hit has no
    // condition for leaving and relies on its exit time.
    c.transitions = {{.from = "Idle", .to = "Walk", .conditions = {{"Speed", M::Greater, 0.1f}}},
                     {.from = "Walk", .to = "Idle", .conditions = {{"Speed", M::Less, 0.1f}}},
                     {.to = "Hit", .conditions = {{"Hit", M::If}}},
                     {.from = "Hit", .to = "Idle", .hasExitTime = true}};
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < kCharacters; ++i) {
        eng::GameObject* o = engine.ActiveScene()->CreateObject("c");
        o->AddComponent<Counter>();
        auto* a = o->AddComponent<eng::Animator>();
        // The animators are given the address of a local; it is declared before the engine and so
        // outlives them.
        a->SetController(&c);
        animators.push_back(a);
    }
    // Hashed once here, so the loop does not pay for hashing this name.
    const std::int32_t speed = eng::StableHash("Speed");
    long frame = 0;
    // One advance before the count starts keeps any first-use allocations out of it.
    for (auto* a : animators) a->Advance(0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            eng::Animator* a = animators[i];
            // The index shifts each character's cycle by a frame so they don't all change state
            // together: character 0 stops at frame 150 and walks again at 200, character 10 stops
            // at 140.
            a->SetFloat(speed, (frame + static_cast<long>(i)) % 200 < 150 ? 1.0f : 0.0f);
            // Speed is 1 whenever this fires: a sum of 300 falls 100 frames into a walking
            // stretch, 600 on the first frame of one.
            if ((frame + static_cast<long>(i)) % 300 == 0) a->SetTrigger("Hit");
            a->Advance(0.016f);
            benchmark::DoNotOptimize(a->Pose());
        }
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before, kCharacters);
}
BENCHMARK(BM_AnimatorFrame);

void BM_ParticleFrame(benchmark::State& state) {
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
    std::vector<eng::ParticleSystem*> emitters;
    for (int i = 0; i < kEmitters; ++i) {
        auto* ps = engine.ActiveScene()->CreateObject("fx")->AddComponent<eng::ParticleSystem>();
        // At 200 particles a second living 1 to 2 seconds, about 300 would be alive at once, which
        // is right at this limit.
        ps->maxParticles = 300;
        ps->rateOverTime = 200;
        ps->startLifetime = {1, 2};
        ps->gravityModifier = 0.5f;
        ps->colorOverLifetime = true;
        ps->shape = i % 2 ? eng::ParticleShape::Cone : eng::ParticleShape::Sphere;
        ps->bursts = {{.time = 0, .count = 50}};
        ps->Play();
        emitters.push_back(ps);
    }
    // Sized to maxParticles and allocated before the count starts, so reading the particles needs
    // no growth here.
    std::vector<eng::Particle> buffer(300);
    // 200 steps of 0.016 s make 3.2 s, longer than the longest lifetime of 2 s, so the particles
    // of the opening burst are gone before measuring begins.
    for (int i = 0; i < 200; ++i)
        for (auto* ps : emitters) ps->Simulate(0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (auto* ps : emitters) {
            ps->Simulate(0.016f);
            int n = ps->GetParticles(buffer);  // the star flight reads every frame
            benchmark::DoNotOptimize(n);
        }
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before, kEmitters);
}
BENCHMARK(BM_ParticleFrame);

}  // namespace

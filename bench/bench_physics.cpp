// A fixed step of a mill-like load: 60 moving characters (trigger circles) crossing 300 trigger volumes that
// never move (pads, piles, drop zones), with every enter, stay and exit delivered. Side by side: the engine's
// physics world, and raw Box2D on the same load (the 60 as dynamic sensor bodies placed each step, the 300
// as static sensors, contacts read after the step). Both report the pairs touching per step, which must
// agree.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kMovers = 60;
constexpr int kColumns = 20, kRows = 15;  // 300 volumes, 2 units apart
constexpr float kSpacing = 2.0f;
constexpr float kVolumeHalf = 0.6f;
constexpr float kMoverRadius = 0.3f;
constexpr float kStep = 0.02f;

// Each mover walks an ellipse over the field at its own speed and phase.
eng::Vec2 MoverAt(int i, int step) {
    float t = static_cast<float>(step) * kStep;
    float speed = 0.15f + 0.01f * static_cast<float>(i % 13);
    float phase = static_cast<float>(i) * 0.7f;
    float cx = kColumns * kSpacing * 0.5f, cz = kRows * kSpacing * 0.5f;
    float rx = cx * (0.3f + 0.6f * static_cast<float>(i % 7) / 7.0f);
    float rz = cz * (0.3f + 0.6f * static_cast<float>(i % 5) / 5.0f);
    return {cx + rx * std::cos(phase + speed * t), cz + rz * std::sin(phase + speed * t)};
}
eng::Vec2 VolumeAt(int i) {
    return {(static_cast<float>(i % kColumns) + 0.5f) * kSpacing,
            (static_cast<float>(i / kColumns) + 0.5f) * kSpacing};
}

void Report(benchmark::State& state, long allocations, long touching, long steps) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["touching_per_step"] =
        benchmark::Counter(static_cast<double>(touching) / static_cast<double>(steps > 0 ? steps : 1));
}

// ---- the engine's physics world

// Counts what it hears: enters and stays are the pairs touching now, each heard on both sides.
struct Listener : eng::Component {
    long* touching = nullptr;
    long* exits = nullptr;
    void OnTriggerEnter(eng::Collider&) override { ++*touching; }
    void OnTriggerStay(eng::Collider&) override { ++*touching; }
    void OnTriggerExit(eng::Collider&) override { ++*exits; }
};

void BM_MillStep_Project(benchmark::State& state) {
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
    eng::Scene& scene = *engine.ActiveScene();
    eng::PhysicsWorld& world = eng::PhysicsWorld::Of(engine);
    long touching = 0, exits = 0;
    auto listen = [&](eng::GameObject* o) {
        auto* l = o->AddComponent<Listener>();
        l->touching = &touching;
        l->exits = &exits;
    };
    for (int i = 0; i < kColumns * kRows; ++i) {
        eng::GameObject* o = scene.CreateObject("Volume");
        eng::Vec2 p = VolumeAt(i);
        o->transform().SetPosition({p.x, 0, p.y});
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = {kVolumeHalf * 2, 1, kVolumeHalf * 2};
        box->center = {0, 0.5f, 0};
        box->isTrigger = true;
        listen(o);
    }
    std::vector<eng::GameObject*> movers;
    for (int i = 0; i < kMovers; ++i) {
        eng::GameObject* o = scene.CreateObject("Mover");
        auto* ball = o->AddComponent<eng::SphereCollider>();
        ball->radius = kMoverRadius;
        ball->center = {0, kMoverRadius, 0};
        ball->isTrigger = true;
        listen(o);
        movers.push_back(o);
    }
    int step = 0;
    auto move = [&] {
        ++step;
        for (int i = 0; i < kMovers; ++i) {
            eng::Vec2 p = MoverAt(i, step);
            movers[static_cast<std::size_t>(i)]->transform().SetPosition({p.x, 0, p.y});
        }
    };
    for (int warm = 0; warm < 500; ++warm) {
        move();
        world.Step(kStep);
    }
    touching = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        move();
        world.Step(kStep);
    }
    long allocations = static_cast<long>(test_support::AllocationCount()) - before;
    Report(state, allocations, touching / 2, static_cast<long>(state.iterations()));
    benchmark::DoNotOptimize(exits);
}
BENCHMARK(BM_MillStep_Project);

// ---- raw Box2D on the same load

struct Contacts : b2ContactListener {
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void BM_MillStep_Box2D(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);  // moved by hand, never by velocity: they would fall asleep
    Contacts listener;
    world.SetContactListener(&listener);
    for (int i = 0; i < kColumns * kRows; ++i) {
        b2BodyDef def;
        def.type = b2_staticBody;
        eng::Vec2 p = VolumeAt(i);
        def.position.Set(p.x, p.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(kVolumeHalf, kVolumeHalf);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
    std::vector<b2Body*> movers;
    for (int i = 0; i < kMovers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kMoverRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.density = 1;
        body->CreateFixture(&fixture);
        movers.push_back(body);
    }
    int step = 0;
    long touching = 0;
    auto stepOnce = [&] {
        ++step;
        for (int i = 0; i < kMovers; ++i) {
            eng::Vec2 p = MoverAt(i, step);
            movers[static_cast<std::size_t>(i)]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(kStep, 1, 1);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++touching;
    };
    for (int warm = 0; warm < 500; ++warm) stepOnce();
    touching = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) stepOnce();
    long allocations = static_cast<long>(test_support::AllocationCount()) - before;
    Report(state, allocations, touching, static_cast<long>(state.iterations()));
    benchmark::DoNotOptimize(listener.events);
}
BENCHMARK(BM_MillStep_Box2D);

}  // namespace

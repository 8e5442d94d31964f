// Cost of building a map-sized walkable mesh, of planning ways on it, and of a frame of walking agents. Heap
// allocations are counted by a global operator new replacement; a frame of walking should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

namespace {

using eng::Vec3;

// A 40 by 40 yard with a grid of 20 machines standing in it.
eng::NavGeometry Yard() {
    eng::NavGeometry g;
    g.AddFloorQuad({-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20});
    for (int i = 0; i < 20; ++i) {
        float x = -15.0f + 7.5f * static_cast<float>(i % 5), z = -12.0f + 8.0f * static_cast<float>(i / 5);
        g.AddBox(eng::Mat4{}, {x, 0.75f, z}, {3, 1.5f, 2});
    }
    return g;
}

// Map 0's yard: its floor and the obstacles of the fully open mill, in the order the areas open them. The
// first nine stand from the start; each opening adds the next few.
struct Piece {
    Vec3 center;
    Vec3 size;  // a cylinder of diameter size.x when `round`
    bool round;
};
constexpr Piece kMillPieces[] = {
    {{-11.0f, 1.0f, 14.0f}, {0.8f, 2, 0.8f}, true},
    {{13.0f, 0.5f, -7.0f}, {1.6f, 1, 1.4f}, false},
    {{2.6f, 0.5f, -3.0f}, {1, 1, 1}, false},
    {{-11.6f, 1.0f, 2.0f}, {0.9f, 2, 0.9f}, true},
    {{-7.0f, 0.5f, 2.0f}, {5.2f, 1, 1.2f}, false},
    {{-8.0f, 0.5f, -9.0f}, {2.3f, 1, 1}, false},
    {{-12.6f, 0.5f, -9.15f}, {1.2f, 1, 1.2f}, false},
    {{-11.2f, 0.5f, -9.15f}, {1.2f, 1, 1.2f}, false},
    {{-9.8f, 0.5f, -9.15f}, {1.2f, 1, 1.2f}, false},
    {{6.0f, 0.5f, 6.0f}, {4.7f, 1, 1.3f}, false},
    {{6.0f, 0.8f, 4.7f}, {0.6f, 1.6f, 0.6f}, true},
    {{9.0f, 0.3f, -12.5f}, {3.1f, 0.6f, 1.4f}, false},
    {{6.25f, 0.3f, -12.5f}, {1.6f, 0.6f, 1.2f}, false},
    {{2.0f, 0.55f, -12.4f}, {2.6f, 1.1f, 1.7f}, false},
    {{3.9f, 0.4f, -12.25f}, {1.6f, 0.8f, 1.1f}, false},
    {{-0.65f, 0.5f, -12.85f}, {1.2f, 1, 1.2f}, false},
    {{-2.2f, 1.0f, 18.1f}, {1.3f, 2, 1.3f}, false},
};
constexpr int kOpenings[] = {9, 11, 13, 16, 17};  // pieces standing after each opening

eng::NavGeometry Mill(int pieces) {
    eng::NavGeometry g;
    g.AddFloorQuad({-15, 0, -16}, {-15, 0, 24}, {15, 0, 24}, {15, 0, -16});
    for (int i = 0; i < pieces; ++i) {
        const Piece& p = kMillPieces[i];
        if (p.round)
            g.AddCylinder(eng::Mat4{}, p.center, p.size.x * 0.5f, p.size.y);
        else
            g.AddBox(eng::Mat4{}, p.center, p.size);
    }
    return g;
}

Vec3 Spot(int i) {
    return {-18.0f + static_cast<float>((i * 37) % 36), 0, -18.0f + static_cast<float>((i * 53) % 36)};
}

void BM_BuildYardMesh(benchmark::State& state) {
    eng::NavGeometry g = Yard();
    eng::NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(g, eng::NavSettings{}));
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_BuildYardMesh)->Unit(benchmark::kMillisecond);

// A first build, as a scene loads: a new mesh each time, with nothing kept from before.
void BM_FirstBuildOfTheMill(benchmark::State& state) {
    const eng::NavGeometry g = Mill(kOpenings[0]);
    int polygons = 0;
    for (auto _ : state) {
        eng::NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(g, eng::NavSettings{}));
        polygons = mesh.PolygonCount();
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_FirstBuildOfTheMill)->Unit(benchmark::kMillisecond);

// The mesh built again as map 0's areas open one after another (and, from the last back to the first, close
// again): every build meets a changed yard, as in play.
void BM_RebuildWhenAnAreaOpens(benchmark::State& state) {
    std::vector<eng::NavGeometry> stages;
    for (int pieces : kOpenings) stages.push_back(Mill(pieces));
    eng::NavMesh mesh;
    for (const eng::NavGeometry& g : stages) mesh.Build(g, eng::NavSettings{});
    std::size_t stage = 0;
    long allocations = 0;
    for (auto _ : state) {
        stage = (stage + 1) % stages.size();
        long before = static_cast<long>(test_support::AllocationCount());
        benchmark::DoNotOptimize(mesh.Build(stages[stage], eng::NavSettings{}));
        allocations += static_cast<long>(test_support::AllocationCount()) - before;
    }
    state.counters["polygons"] = mesh.PolygonCount();
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RebuildWhenAnAreaOpens)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossTheYard(benchmark::State& state) {
    eng::NavMesh mesh;
    mesh.Build(Yard(), eng::NavSettings{});
    std::vector<Vec3> corners;
    corners.reserve(64);
    Vec3 end;
    int i = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.FindPath(Spot(i), Spot(i + 7), corners, end));
        ++i;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(test_support::AllocationCount()) - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FindPathAcrossTheYard)->Unit(benchmark::kMicrosecond);

// The characters' per-frame step beside the agents' own tick: a step toward the steering target.
class StepMover : public eng::Component {
  public:
    std::vector<eng::NavAgent*> agents;
    void Update(float dt) override {
        for (eng::NavAgent* a : agents) {
            if (!a->HasPath()) continue;
            Vec3 pos = a->transform().Position();
            float remaining = Distance(pos, a->Destination());
            Vec3 offset = (a->SteeringTarget() - pos).Normalized() * (a->Speed() * dt);
            if (remaining > offset.Length()) a->transform().SetPosition(pos + offset);
        }
    }
};

void BM_FrameOfWalkingAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
    eng::Scene& scene = *engine.ActiveScene();
    scene.CreateObject("floor")->AddComponent<eng::NavSurface>()->SetSize({40, 40});
    for (int i = 0; i < 20; ++i) {
        auto* o = scene.CreateObject("machine");
        o->transform().SetPosition(
            {-15.0f + 7.5f * static_cast<float>(i % 5), 0, -12.0f + 8.0f * static_cast<float>(i / 5)});
        o->AddComponent<eng::NavObstacle>()->SetBox({0, 0.75f, 0}, {3, 1.5f, 2});
    }
    auto* mover = scene.CreateObject("mover")->AddComponent<StepMover>();
    for (int i = 0; i < count; ++i) {
        auto* o = scene.CreateObject("agent");
        o->transform().SetPosition(Spot(i));
        auto* a = o->AddComponent<eng::NavAgent>();
        a->SetDrivesBody(false);
        a->SetSpeed(1.5f);
        mover->agents.push_back(a);
    }
    engine.Frame(1.0f / 60.0f);
    int trip = 0;
    auto replan = [&] {
        for (int i = 0; i < count; ++i)
            if (mover->agents[static_cast<std::size_t>(i)]->RemainingDistance() < 0.05f)
                mover->agents[static_cast<std::size_t>(i)]->SetDestination(Spot(i + 11 * ++trip));
    };
    for (int i = 0; i < count; ++i) mover->agents[static_cast<std::size_t>(i)]->SetDestination(Spot(i + 11));
    long allocations = 0;
    for (auto _ : state) {
        long before = static_cast<long>(test_support::AllocationCount());
        engine.Frame(1.0f / 60.0f);
        allocations += static_cast<long>(test_support::AllocationCount()) - before;
        state.PauseTiming();
        replan();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfWalkingAgents)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

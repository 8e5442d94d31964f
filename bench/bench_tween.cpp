// Cost of the tween update with the game's 1250 live tweens, and of starting and finishing them. Heap
// allocations are counted by a global operator new replacement and reported per iteration (expected: 0).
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
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Vec3;
namespace tw = eng::tween;

constexpr int kTweens = 1250;

struct World {
    World() {
        engine.SetActiveScene(std::make_unique<eng::Scene>("bench", 1));
        te.Clear();
        te.SetCapacity(kTweens, 312);
        for (int i = 0; i < 250; ++i) objects.push_back(engine.ActiveScene()->CreateObject("o"));
    }
    ~World() { te.Clear(); }
    GameObject& Object(int i) { return *objects[static_cast<std::size_t>(i) % objects.size()]; }
    eng::Engine engine;
    eng::TweenEngine& te = eng::TweenEngine::Of(engine);
    std::vector<GameObject*> objects;
    float sink = 0;
};

void Report(benchmark::State& state, long allocations) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["sec_per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Every live tween moves one object: the common case (items hopping, scaling, sliding).
void BM_UpdateMoves(benchmark::State& state) {
    World w;
    for (int i = 0; i < kTweens; ++i)
        tw::LocalMove(w.Object(i), {1, 2, 3}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    w.te.Update(0.016f, 0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) w.te.Update(0.016f, 0.016f);
    Report(state, static_cast<long>(test_support::AllocationCount()) - before);
}
BENCHMARK(BM_UpdateMoves);

// The game's mix: hops, punches, paths, relative spins, free values with a setter, delayed calls.
void BM_UpdateMixed(benchmark::State& state) {
    World w;
    static const Vec3 arc[] = {{0, 1, 0}, {1, 2, 0}, {2, 1, 0}, {3, 0, 0}};
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = w.Object(i);
        switch (i % 6) {
            case 0:
                tw::LocalJump(o, {1, 0, 0}, 1, 1, 0.66f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tw::PunchScale(o, {0.4f, 0.4f, 0.4f}, 0.66f, 5, 1).SetLoops(-1);
                break;
            case 2:
                tw::LocalPath(o, arc, 0.66f).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                tw::LocalRotate(o, {0, 360, 0}, 6.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
                break;
            case 4:
                tw::Value(w.te, 0, 1, 0.4f, [&w](float v) { w.sink += v; }).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                tw::LocalMoveY(o, 0.2f, 1.0f).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    w.te.Update(0.016f, 0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) w.te.Update(0.016f, 0.016f);
    Report(state, static_cast<long>(test_support::AllocationCount()) - before);
    benchmark::DoNotOptimize(w.sink);
}
BENCHMARK(BM_UpdateMixed);

// Starting 1250 tweens with completion callbacks and running them to their end in one update.
void BM_StartAndFinish(benchmark::State& state) {
    World w;
    int completions = 0;
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i)
            tw::Scale(w.Object(i), 1.0f, 0.01f).OnComplete([&completions] { ++completions; });
        w.te.Update(0.016f, 0.016f);
    }
    Report(state, static_cast<long>(test_support::AllocationCount()) - before);
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_StartAndFinish);

}  // namespace

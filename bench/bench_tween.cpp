// Cost of the tween update with the game's 1250 live tweens, and of starting and finishing them; and, side by
// side with the tweeny library on the same work, 64k eased values updated and 1024 tweens made and dropped.
// Heap allocations are counted by a global operator new replacement and reported per iteration (expected: 0
// on the project's side).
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

#include <tweeny/tweeny.h>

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

// ---- side by side with tweeny: the same eased values written into an array.
//
// Per tween and frame both sides advance a one-shot tween by 16 ms, ease its progress with the same curve
// (out-quad), work out the float between its two ends and store it in the tween's own element of `values`.
// The project's tween hands the value to the setter it was made with (one call through the setter's inline
// callable), which stores it; tweeny's `step(16)` returns it and the loop stores it (read back), or tweeny
// hands it to an `onStep` callback that stores it (callback).

constexpr int kMany = 65536;
constexpr int kBatch = 1024;

void PerTween(benchmark::State& state, int perIteration, long allocations) {
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["time_per_tween"] = benchmark::Counter(
        perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Long one-shot tweens (40 to 60 s, as tweeny counts durations in 16-bit milliseconds), so none ends within
// the fixed number of frames measured: every frame updates every tween.
constexpr int kFrames = 1000;  // 16 s of tween time
float Seconds(int i) {
    return 40.0f + 0.2f * static_cast<float>(i % 100);
}

eng::Tween MakeProjectTween(eng::TweenEngine& te, float* out, int i) {
    const float from = 0, to = 1;
    return te
        .CreateValue(eng::ValueAccess::Make<float>(eng::NoGetter{}, [out](float v) { *out = v; }), 1, &to,
                     &from, Seconds(i))
        .SetEase(Ease::OutQuad);
}

tweeny::tween<float> MakeTweenyTween(int i) {
    return tweeny::from(0.0f)
        .to(1.0f)
        .during(static_cast<std::uint16_t>(Seconds(i) * 1000))
        .via(tweeny::easing::quadraticOut);
}

// A tween engine of its own (no engine to install into), so the game's instance is left alone. The update
// before the measurement starts every tween; from then on each is a steady value.
void BM_Eased_Project(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    auto te = std::make_unique<eng::TweenEngine>();
    te->SetCapacity(count, 0);
    for (int i = 0; i < count; ++i) MakeProjectTween(*te, &values[static_cast<std::size_t>(i)], i);
    te->Update(0.016f, 0.016f);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) te->Update(0.016f, 0.016f);
    PerTween(state, count, static_cast<long>(test_support::AllocationCount()) - before);
    if (te->ActiveCount() != count) state.SkipWithError("tweens ended during the measurement");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Eased_Project)->Arg(1024)->Arg(kMany)->Iterations(kFrames);

void BM_Eased_Tweeny(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) tweens.push_back(MakeTweenyTween(i));
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            tweeny::tween<float>& t = tweens[static_cast<std::size_t>(i)];
            values[static_cast<std::size_t>(i)] = t.step(16);
        }
    }
    if (tweens.back().progress() >= 1.0f) state.SkipWithError("tweens ended during the measurement");
    PerTween(state, count, static_cast<long>(test_support::AllocationCount()) - before);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Eased_Tweeny)->Arg(1024)->Arg(kMany)->Iterations(kFrames);

// The same, with the value handed to an onStep callback, as the project's setter receives it: the like-for-
// like figure.
void BM_Eased_TweenyCallback(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tweens.push_back(MakeTweenyTween(i));
        float* out = &values[static_cast<std::size_t>(i)];
        tweens.back().onStep([out](float v) {
            *out = v;
            return false;
        });
    }
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state)
        for (int i = 0; i < count; ++i) tweens[static_cast<std::size_t>(i)].step(16);
    PerTween(state, count, static_cast<long>(test_support::AllocationCount()) - before);
    if (tweens.back().progress() >= 1.0f) state.SkipWithError("tweens ended during the measurement");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Eased_TweenyCallback)->Arg(1024)->Arg(kMany)->Iterations(kFrames);

// Making a tween and dropping it again, per tween.
void BM_CreateAndDrop_Project(benchmark::State& state) {
    std::vector<float> values(kBatch);
    auto te = std::make_unique<eng::TweenEngine>();
    te->SetCapacity(kBatch, 0);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) MakeProjectTween(*te, &values[static_cast<std::size_t>(i)], i);
        te->Clear();
    }
    PerTween(state, kBatch, static_cast<long>(test_support::AllocationCount()) - before);
}
BENCHMARK(BM_CreateAndDrop_Project);

void BM_CreateAndDrop_Tweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kBatch);
    long before = static_cast<long>(test_support::AllocationCount());
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) tweens.push_back(MakeTweenyTween(i));
        benchmark::DoNotOptimize(tweens.data());
        tweens.clear();
    }
    PerTween(state, kBatch, static_cast<long>(test_support::AllocationCount()) - before);
}
BENCHMARK(BM_CreateAndDrop_Tweeny);

}  // namespace

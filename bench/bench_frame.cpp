// Whole frames of the game, headless: map 0 played by the autoplayer from a fresh start with a fixed seed
// (the worker buying, carrying, feeding the saw and selling, as `mill sim` plays), map 0 left alone (idle),
// and a busy mill: map 0 played so with extra walking characters (navigation agents wandering the map,
// trigger volumes on the characters' layer) and items in flight (looping hops and turns above the piles).
// Each iteration is one frame of 1/60 s; the counters give the median and 99th percentile frame (wall
// clock), the game seconds played per second of the thread's processor time (so other programs on a shared
// machine count less), the live tweens, and the game's allocations per frame (the autoplayer's own lists of
// what it sees left out), with the coins and sales of the measured minute to show the mill was at work.
// The end-to-end figure runs what `mill sim --maps 0 --seed 7 --seconds 1200` runs from a fresh data folder,
// start-up and shutdown included.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "App.h"
#include "CommandLine.h"
#include "MillRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 300 * 60;     // five minutes of play first: the pools have grown to their size
constexpr int kMeasuredFrames = 60 * 60;  // a minute of play measured
constexpr int kCharacterLayer = 9;        // autonomous characters

// Map 0's walkable yard, roughly.
constexpr float kMinX = -12, kMaxX = 12, kMinZ = -12, kMaxZ = 14;

// Walks its agent from one random spot of the yard to the next.
struct Wanderer : eng::Component {
    eng::NavAgent* agent = nullptr;
    std::mt19937* rng = nullptr;
    void Update(float) override {
        if (agent->HasPath() && agent->RemainingDistance() > 0.3f) return;
        std::uniform_real_distribution<float> x(kMinX, kMaxX), z(kMinZ, kMaxZ);
        eng::Vec3 spot;
        if (eng::NavWorld::Of(RunningEngine()).SamplePosition({x(*rng), 0, z(*rng)}, 3.0f, spot))
            agent->SetDestination(spot);
    }
};

struct Load {
    int characters = 0;
    int items = 0;
};

void AddCharacters(eng::Scene& scene, int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(kMinX, kMaxX), z(kMinZ, kMaxZ);
    for (int i = 0; i < count; ++i) {
        eng::GameObject* o = scene.CreateObject("Walker");
        o->SetLayer(kCharacterLayer);
        eng::Vec3 start;
        if (!eng::NavWorld::Of(*scene.engine()).SamplePosition({x(rng), 0, z(rng)}, 5.0f, start))
            start = {0, 0, -6};
        o->transform().SetPosition(start);
        for (float y : {0.4f, 1.1f, 1.6f}) {
            eng::GameObject* part = scene.CreateObject("Part", o);
            part->transform().SetLocalPosition({0, y, 0});
            part->AddComponent<eng::MeshRenderer>();
        }
        auto* body = o->AddComponent<eng::CapsuleCollider>();
        body->isTrigger = true;
        body->radius = 0.3f;
        body->height = 1.8f;
        body->center = {0, 0.9f, 0};
        auto* agent = o->AddComponent<eng::NavAgent>();
        agent->SetSpeed(1.5f + 0.5f * static_cast<float>(i % 3));
        auto* w = o->AddComponent<Wanderer>();
        w->agent = agent;
        w->rng = &rng;
    }
}

// Items hop up and down over 50 piles in a grid and turn as they go: two looping tweens each.
void AddItemsInFlight(eng::Scene& scene, int count) {
    constexpr int kPiles = 50;
    std::vector<eng::GameObject*> piles;
    for (int p = 0; p < kPiles; ++p) {
        eng::GameObject* pile = scene.CreateObject("Pile");
        pile->transform().SetPosition(
            {kMinX + 2.0f * static_cast<float>(p % 10), 0, kMinZ + 4.0f * static_cast<float>(p / 10)});
        piles.push_back(pile);
    }
    for (int i = 0; i < count; ++i) {
        eng::GameObject* item = scene.CreateObject("Item", piles[static_cast<std::size_t>(i % kPiles)]);
        item->AddComponent<eng::MeshRenderer>();
        float t = 0.4f + 0.01f * static_cast<float>(i % 30);
        eng::tween::LocalJump(*item, {0.5f, 0.2f * static_cast<float>(i / kPiles), 0}, 1.0f, 1, t)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Yoyo);
        eng::tween::LocalRotate(*item, eng::Vec3{0, 360, 0}, t * 2, eng::RotateMode::FastBeyond360)
            .SetLoops(-1);
    }
}

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::size_t k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void RunFrames(benchmark::State& state, MillRun::Play play, Load load) {
    MillRun run(play);
    Takings takings(run);
    std::mt19937 rng(7);
    for (int i = 0; i < kWarmFrames / 2; ++i) run.Frame();
    if (load.characters > 0 || load.items > 0) {
        eng::TweenEngine& te = eng::TweenEngine::Of(run.engine());
        te.SetCapacity(te.Stats().live + 2 * load.items + 1250, 312);
        AddCharacters(run.scene(), load.characters, rng);
        AddItemsInFlight(run.scene(), load.items);
    }
    for (int i = 0; i < kWarmFrames / 2; ++i) run.Frame();
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    const long coins = takings.Coins(), sales = takings.Sales(), purchases = takings.Purchases();
    long allocations = 0;
    const std::size_t playerBefore = run.PlayerAllocations();
    const double playerMicrosBefore = run.PlayerMicros();
    const double wallStart = MillRun::WallMicros(), cpuStart = MillRun::ThreadMicros();
    for (auto _ : state) {
        long before = static_cast<long>(test_support::AllocationCount());
        auto t0 = Clock::now();
        run.Frame();
        auto t1 = Clock::now();
        allocations += static_cast<long>(test_support::AllocationCount()) - before;
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // The game's time: the autoplayer's own looking and deciding is not the game's. Its share of the wall
    // time is its share of the processor time too (the other programs' turns fall anywhere).
    const double cpu = MillRun::ThreadMicros() - cpuStart, wall = MillRun::WallMicros() - wallStart;
    const double playerShare = wall > 0 ? (run.PlayerMicros() - playerMicrosBefore) / wall : 0;
    const double total = cpu * (1 - playerShare);
    allocations -= static_cast<long>(run.PlayerAllocations() - playerBefore);
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["game_s_per_s"] =
        total > 0 ? static_cast<double>(frames.size()) * MillRun::kFrameSeconds / (total * 1e-6) : 0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["tweens"] = eng::TweenEngine::Of(run.engine()).Stats().live;
    state.counters["coins"] = static_cast<double>(takings.Coins() - coins);
    state.counters["sales"] = static_cast<double>(takings.Sales() - sales);
    state.counters["player_share"] = playerShare;
    state.counters["purchases"] = static_cast<double>(takings.Purchases() - purchases);
    if (play == MillRun::Play::AutoPlayer && takings.Sales() == sales)
        state.SkipWithError("the autoplayer sold nothing in the measured minute: the mill was not busy");
}

void BM_Frame_MapZeroBusy(benchmark::State& state) {
    RunFrames(state, MillRun::Play::AutoPlayer, {});
}
BENCHMARK(BM_Frame_MapZeroBusy)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_Frame_MapZeroIdle(benchmark::State& state) {
    RunFrames(state, MillRun::Play::Idle, {});
}
BENCHMARK(BM_Frame_MapZeroIdle)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// characters, items in flight
void BM_Frame_BusyMill(benchmark::State& state) {
    RunFrames(state, MillRun::Play::AutoPlayer,
              {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
}
BENCHMARK(BM_Frame_BusyMill)
    ->ArgNames({"characters", "items"})
    ->Args({60, 1000})
    ->Args({0, 0})
    ->Args({30, 500})
    ->Args({60, 1600})
    ->Args({120, 1000})
    ->Args({120, 3000})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The whole autoplayed run as the command line starts it, from a fresh data folder each time (the run's
// summary line goes nowhere, so the benchmark's own output stays readable).
void BM_Headless_MapZeroBusy1200s(benchmark::State& state) {
    const std::string data = "/tmp/mill-bench-headless-" + std::to_string(::getpid());
    CommandLine cl;
    std::vector<std::string> args = {"sim",       "--maps", "0",          "--seed", "7",
                                     "--seconds", "1200",   "--data-dir", data};
    if (auto error = ParseCommandLine(args, cl)) {
        state.SkipWithError(error->c_str());
        return;
    }
    double seconds = 0, played = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::fflush(stdout);
        const int out = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
        auto t0 = Clock::now();
        const int rc = RunApp(cl, [&played](eng::Engine& engine) {
            engine.AddPhaseHook(eng::Engine::Phase::Input, [&played](float dt) { played += dt; });
        });
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        std::fflush(stdout);
        ::dup2(out, 1);
        ::close(out);
        if (rc != 0) state.SkipWithError("the run failed");
    }
    std::filesystem::remove_all(data);
    state.counters["game_s_per_s"] = played / seconds;
    state.counters["game_s"] = played / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Headless_MapZeroBusy1200s)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

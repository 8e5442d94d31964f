// Frame pacing on the real clock at 60 frames a second: a frame's work is a busy wait of the given length,
// then the pacer decides how long to sleep. Reported: the interval between frame starts and how much it
// exceeds the work, for work within the budget (the interval should be the period) and beyond it (the
// interval should be the work itself). The pacing used before, which sleeps a whole period after a late
// frame, runs beside it for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/core/FramePacer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFps = 60;

void Work(Clock::duration d) {
    auto end = Clock::now() + d;
    while (Clock::now() < end) {
    }
}

// The pacing before: after a stall of more than a period it counts afresh, but always adds a period first.
struct PacingBefore {
    Clock::time_point next{};
    Clock::time_point NextFrameStart(Clock::time_point now, int fps) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (next < now - period) next = now;
        next += period;
        return next > now ? next : now;
    }
};

template <class Pacer>
void Run(benchmark::State& state) {
    const auto work = std::chrono::microseconds(state.range(0));
    Pacer pacer;
    Clock::time_point last{};
    double intervals = 0;
    long counted = -1;  // the first frame has no interval before it
    for (auto _ : state) {
        auto start = Clock::now();
        if (counted >= 0) intervals += std::chrono::duration<double, std::milli>(start - last).count();
        ++counted;
        last = start;
        Work(work);
        auto now = Clock::now();
        auto next = pacer.NextFrameStart(now, kFps);
        if (next > now) std::this_thread::sleep_until(next);
    }
    double interval = counted > 0 ? intervals / static_cast<double>(counted) : 0;
    double workMs = static_cast<double>(state.range(0)) / 1000.0;
    state.counters["interval_ms"] = interval;
    state.counters["work_ms"] = workMs;
    state.counters["over_work_ms"] = interval - workMs;
}

void BM_Pacing_Project(benchmark::State& state) {
    Run<eng::FramePacer>(state);
}
void BM_Pacing_Before(benchmark::State& state) {
    Run<PacingBefore>(state);
}
// 10 ms of work fits the 16.7 ms budget; 22 ms does not.
BENCHMARK(BM_Pacing_Project)
    ->Arg(10000)
    ->Arg(22000)
    ->Iterations(90)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pacing_Before)
    ->Arg(10000)
    ->Arg(22000)
    ->Iterations(90)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

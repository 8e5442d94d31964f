#!/usr/bin/env python3
"""Runs the speed goals' benchmarks in one go and prints each figure beside its reference and target.

Usage: bench/goals.py [BUILD_DIR] [--repetitions N]   (./dev goals builds release and runs it)

Each binary runs with its cases interleaved at random and repeated; the table shows medians, so the project
and its reference are measured under the same conditions even on a busy machine.
"""
import json
import os
import subprocess
import sys


def run(binary, pattern, repetitions):
    cmd = [binary, "--benchmark_filter=" + pattern, "--benchmark_format=json",
           "--benchmark_repetitions=%d" % repetitions, "--benchmark_enable_random_interleaving=true",
           "--benchmark_report_aggregates_only=true"]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        # One repetition reports the run itself; more report aggregates, of which the median is kept.
        if b.get("aggregate_name") == "median" or (repetitions == 1 and b.get("run_type") == "iteration"):
            medians[b["run_name"]] = b
    return medians


def find(results, prefix):
    for name, b in results.items():
        if name.startswith(prefix):
            return b
    raise KeyError(prefix)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    reps = 5
    if "--repetitions" in sys.argv:
        reps = int(sys.argv[sys.argv.index("--repetitions") + 1])
    build = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "build", "release")
    bench = lambda name: os.path.join(build, "bench", name)

    rows = []

    def row(goal, project, reference, ratio, target, ok):
        rows.append((goal, project, reference, ratio, target, "yes" if ok else "NO"))

    pacing = run(bench("bench_pacing"), "Pacing", 1)
    for work in ("10000", "22000"):
        p = find(pacing, "BM_Pacing_Project/" + work)
        b = find(pacing, "BM_Pacing_Before/" + work)
        late = work == "22000"
        target = "interval <= work + 1 ms" if late else "interval = 16.7 ms"
        ok = p["interval_ms"] <= p["work_ms"] + 1 if late else abs(p["interval_ms"] - 1000 / 60) < 1
        row("frame interval, %s ms of work" % p["work_ms"], "%.1f ms" % p["interval_ms"],
            "%.1f ms (before)" % b["interval_ms"], "%.2f" % (p["interval_ms"] / b["interval_ms"]), target, ok)

    physics = run(bench("bench_physics"), "MillStep", reps)
    p, b = find(physics, "BM_MillStep_Project"), find(physics, "BM_MillStep_Box2D")
    ratio = p["cpu_time"] / b["cpu_time"]
    row("physics step + trigger events (60 through 300)", "%.1f us" % (p["cpu_time"] / 1e3),
        "%.1f us (raw Box2D)" % (b["cpu_time"] / 1e3), "%.2f" % ratio, "<= 1.5", ratio <= 1.5)

    tween = run(bench("bench_tween"), "Eased.*/65536|CreateAndDrop", reps)
    p = find(tween, "BM_Eased_Project/65536")
    for ref, label in (("BM_Eased_TweenyCallback/65536", "tweeny, value to a callback"),
                       ("BM_Eased_Tweeny/65536", "tweeny, value read back")):
        b = find(tween, ref)
        ratio = p["time_per_tween"] / b["time_per_tween"]
        row("tween update at 64k, per tween", "%.2f ns" % (p["time_per_tween"] * 1e9),
            "%.2f ns (%s)" % (b["time_per_tween"] * 1e9, label), "%.2f" % ratio, "<= 0.5", ratio <= 0.5)
    p, b = find(tween, "BM_CreateAndDrop_Project"), find(tween, "BM_CreateAndDrop_Tweeny")
    ns = p["time_per_tween"] * 1e9
    row("tween made and dropped, per tween", "%.1f ns, %d allocs" % (ns, p["allocs_per_iter"]),
        "%.1f ns, %d allocs (tweeny)" % (b["time_per_tween"] * 1e9, b["allocs_per_iter"]),
        "%.2f" % (p["time_per_tween"] / b["time_per_tween"]), "<= 50 ns, 0 allocs",
        ns <= 50 and p["allocs_per_iter"] == 0)

    frame = run(bench("bench_frame"), "MapZero|BusyMill/characters:60/items:1000", max(1, reps // 2))
    busy, idle = find(frame, "BM_Frame_MapZeroBusy"), find(frame, "BM_Frame_MapZeroIdle")
    whole = find(frame, "BM_Headless_MapZeroBusy1200s")
    row("headless busy map 0, steady play", "%.0f game s/s" % busy["game_s_per_s"], "", "", ">= 3000",
        busy["game_s_per_s"] >= 3000)
    row("headless busy map 0, 1200 s end to end", "%.0f game s/s" % whole["game_s_per_s"], "", "", ">= 3000",
        whole["game_s_per_s"] >= 3000)
    row("idle against busy map 0", "%.0f game s/s idle" % idle["game_s_per_s"],
        "%.0f game s/s busy" % busy["game_s_per_s"], "%.2f" % (idle["game_s_per_s"] / busy["game_s_per_s"]),
        "idle not slower", idle["game_s_per_s"] >= busy["game_s_per_s"])
    row("allocations per frame, busy map 0", "%.3f" % busy["allocs_per_frame"], "", "", "0",
        busy["allocs_per_frame"] == 0)
    mill = find(frame, "BM_Frame_BusyMill/characters:60/items:1000")
    row("busy mill frame (60 walking, 1000 in flight)",
        "median %.0f us, p99 %.0f us" % (mill["median_us"], mill["p99_us"]), "", "", "reported", True)

    widths = [max(len(str(r[i])) for r in rows + [("goal", "project", "reference", "ratio", "target", "met")])
              for i in range(6)]
    header = ("goal", "project", "reference", "ratio", "target", "met")
    for r in [header] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))


if __name__ == "__main__":
    main()

#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

namespace krvbench {

// A window at 60 frames a second has this long for a frame.
constexpr double kFrameBudgetSeconds = 1.0 / 60;

// This thread's CPU time, or the wall clock where the work is shared with another process.
enum class FrameClock { ThreadCpu, Wall };

inline double secondsOn(FrameClock clock) {
    timespec now{};
    clock_gettime(clock == FrameClock::Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Kept out of line so a profiler can count one frame's work by this name.
template <typename Draw>
[[gnu::noinline]] void timedFrame(Draw& draw) {
    draw();
}

// Runs draw once per iteration and reports frames per second and the share (per cent) of the
// 60 Hz frame one call takes, both from the given clock.
template <typename Draw>
void timeFrames(benchmark::State& state, Draw&& draw, FrameClock clock = FrameClock::ThreadCpu) {
    double cpu = 0;
    for (auto _ : state) {
        const double start = secondsOn(clock);
        timedFrame(draw);
        cpu += secondsOn(clock) - start;
    }
    const double perFrame = state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) : 0;
    state.counters["fps"] = perFrame > 0 ? 1 / perFrame : 0;
    state.counters["frame_pct"] = perFrame / kFrameBudgetSeconds * 100;
}

}  // namespace krvbench

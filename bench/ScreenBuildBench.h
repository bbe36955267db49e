#pragma once

#include <benchmark/benchmark.h>

#include "bench/RenderBenchCounters.h"

namespace krvbench {

// Times a screen's building frame cold (no picture of it decoded, no atlas of it read) and warm
// (the same screen built again while the first still holds its pictures and atlases), as shares
// of the 33 ms frame of 30 frames a second. The warm build is the library's own work (nodes,
// sheets, tables, texts); what the cold one adds is the engine layer's (picture decoding, atlases).
// Timed on this thread's CPU clock, which a busy shared machine disturbs less than the wall.
template <typename Reset, typename Build>
void timeScreenBuild(benchmark::State& state, Reset&& reset, Build&& build) {
    constexpr double kFrameMs = 33.0;
    const auto nowMs = [] { return secondsOn(FrameClock::ThreadCpu) * 1000; };
    double coldMs = 0, warmMs = 0;
    for (auto _ : state) {
        reset();
        const double start = nowMs();
        build();
        const double cold = nowMs();
        build();
        const double warm = nowMs();
        coldMs += cold - start;
        warmMs += warm - cold;
    }
    const double runs = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
    state.counters["frame_pct"] = coldMs / runs / kFrameMs * 100;
    state.counters["library_pct"] = warmMs / runs / kFrameMs * 100;
    state.counters["engine_pct"] = (coldMs - warmMs) / runs / kFrameMs * 100;
}

}  // namespace krvbench

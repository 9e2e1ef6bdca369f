#pragma once
// One engine step timed by the wall clock and handed to the benchmark as its iteration time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/Engine.h"

namespace benchutil {

/// Steps `engine` by `dt` s; returns the step's wall time in s.
inline double TimedStep(benchmark::State& state, fw::Engine& engine, float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(dt);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    return s;
}

}  // namespace benchutil

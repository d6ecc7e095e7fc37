#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace ringside {

using Work = std::function<void()>;

// Each of these runs a benchmark's loop and labels it with the figure, its floor or target, and the verdict. Figures
// are medians, so that a busy machine moves them little. `units` is how many of the measured thing one call does.

/// `subject` should take at most `targetRatio` times as long as `floor`. The two take turns.
void Compare(benchmark::State& state, double targetRatio, const Work& subject, const Work& floor, int units = 1);

/// `subject` should take at most `targetSeconds`.
void Budget(benchmark::State& state, double targetSeconds, const Work& subject, int units = 1);

/// `subject` should not allocate, once it is warm.
void NoAllocations(benchmark::State& state, const Work& subject);

}  // namespace ringside

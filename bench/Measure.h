#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

namespace ringside {

using Work = std::function<void()>;

// Each of these runs a benchmark's loop and labels it with the figure, its floor or target, and the verdict. Figures
// are medians, so that a busy machine moves them little. `units` is how many of the measured thing one call does.

/// `subject` should take at most `targetRatio` times as long as `floor`. The two take turns.
void Compare(benchmark::State& state, double targetRatio, const Work& subject, const Work& floor, int units = 1);

/// A median that someone else has found, in any unit: `ratio` of the subject's to it should be at most `targetRatio`.
/// `subject` and `other` take turns; each gives its figure for one turn. The label names the other as `otherName`, and
/// gives the spread of the turns' ratios.
void CompareFigures(benchmark::State& state, double targetRatio, const std::function<double()>& subject,
                    const std::function<double()>& other, std::string_view unit, std::string_view otherName = "LOVE");

/// The other host that the bench compares with: Debian's package `love`, which bench/run installs.
inline constexpr const char* loveHost = "/usr/bin/love";
/// Where the comparison programs for that host lie, and whether it is there to run them.
std::string LoveProgram(std::string_view name);
bool HasLove();

/// `subject` should take at most `targetSeconds`.
void Budget(benchmark::State& state, double targetSeconds, const Work& subject, int units = 1);

/// `subject` should not allocate, once it is warm.
void NoAllocations(benchmark::State& state, const Work& subject);

/// Labels a benchmark with a `value` that it has found by itself, put into `shape`; it should be at most `target`.
void Figure(benchmark::State& state, std::string_view shape, double value, double target);

/// The most that this process has had in memory since the last reset.
double PeakMegabytes();
void ResetPeakMemory();

}  // namespace ringside

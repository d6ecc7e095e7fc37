/*
 * Runs the benchmarks' loops, reduces their samples to medians and writes figure, target and
 * verdict into the label. A missed target changes only that text and does not fail the run. The
 * global operator new is replaced here for the whole program, so that NoAllocations can take the
 * difference of a counter before and after its loop.
 */
#include "Measure.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "programs/PeakMemory.h"

namespace {

// One counter a thread needs no lock, but it means that NoAllocations sees only what its own
// thread allocates, not what the subject leaves to other threads.
thread_local size_t allocations = 0;

}  // namespace

// The standard array form ends up here too, so vectors, strings and arrays are all counted. Since
// malloc may answer a size of 0 with null, which would look like failure, at least one byte is
// asked for. The memory comes from malloc, so the deletes below must use free.
void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace ringside {
namespace {

class Samples {
public:
    void Take(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        _seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // Needs at least one sample, and reorders them. An even count gives the upper of the two
    // middle ones: of 4 samples, the third smallest.
    double Median() {
        const auto middle = _seconds.begin() + std::ssize(_seconds) / 2;
        std::ranges::nth_element(_seconds, middle);
        return *middle;
    }

private:
    std::vector<double> _seconds;
};

std::string Duration(double seconds) {
    if (seconds < 1e-6) return fmt::format("{:.3g} ns", seconds * 1e9);
    if (seconds < 1e-3) return fmt::format("{:.3g} us", seconds * 1e6);
    return seconds < 1 ? fmt::format("{:.3g} ms", seconds * 1e3) : fmt::format("{:.3g} s", seconds);
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

void Compare(benchmark::State& state, double targetRatio, const Work& subject, const Work& floor, int units) {
    Samples subjects, floors;
    for (auto _ : state) {
        subjects.Take(subject);
        floors.Take(floor);
    }
    // The units would cancel out here, so only the printed durations are divided by them: 100
    // finds in 5 us show as 50 ns.
    const double ratio = subjects.Median() / floors.Median();
    state.SetLabel(fmt::format("{}, floor {}, ratio {:.3g}, target {:.3g}: {}", Duration(subjects.Median() / units),
                               Duration(floors.Median() / units), ratio, targetRatio, Verdict(ratio <= targetRatio)));
}

void CompareFigures(benchmark::State& state, double targetRatio, const std::function<double()>& subject,
                    const std::function<double()>& other, std::string_view unit, std::string_view otherName) {
    std::vector<double> subjects, others, ratios;
    for (auto _ : state) {
        subjects.push_back(subject());
        others.push_back(other());
        // Paired turn by turn while both lists are still in order; the median below shuffles them.
        // These ratios give only the spread, while the verdict rests on the ratio of the two
        // medians.
        ratios.push_back(subjects.back() / others.back());
    }
    const auto [lowest, highest] = std::ranges::minmax(ratios);
    const auto median = [](std::vector<double>& figures) {
        const auto middle = figures.begin() + std::ssize(figures) / 2;
        std::ranges::nth_element(figures, middle);
        return *middle;
    };
    const double mine = median(subjects), theirs = median(others), ratio = mine / theirs;
    state.SetLabel(fmt::format("{:.3g} {}, {} {:.3g} {}, ratio {:.3g} ({:.3g} to {:.3g}), target {:.3g}: {}", mine,
                               unit, otherName, theirs, unit, ratio, lowest, highest, targetRatio,
                               Verdict(ratio <= targetRatio)));
}

std::string LoveProgram(std::string_view name) {
    return fmt::format("{}/{}", RINGSIDE_BENCH_FOLDER "/love", name);
}

bool HasLove() {
    return std::filesystem::exists(loveHost);
}

void Budget(benchmark::State& state, double targetSeconds, const Work& subject, int units) {
    Samples samples;
    for (auto _ : state) samples.Take(subject);
    const double seconds = samples.Median() / units;
    state.SetLabel(fmt::format("{}, target {}: {}", Duration(seconds), Duration(targetSeconds),
                               Verdict(seconds <= targetSeconds)));
}

void NoAllocations(benchmark::State& state, const Work& subject) {
    // The warming runs let buffers and pools grow to their lasting size before the count starts.
    for (int warming = 0; warming < 100; ++warming) subject();
    const size_t before = allocations;
    for (auto _ : state) subject();
    // Taken before the label is formatted, since formatting may itself allocate.
    const size_t count = allocations - before;
    state.SetLabel(
        fmt::format("{} allocations in {} runs, target 0: {}", count, state.iterations(), Verdict(count == 0)));
}

void Figure(benchmark::State& state, std::string_view shape, double value, double target) {
    // The shape is known only at run time, so fmt checks it then and throws if it is malformed.
    const std::string figure = fmt::format(fmt::runtime(shape), value);
    state.SetLabel(fmt::format("{}, target {}: {}", figure, target, Verdict(value <= target)));
}

double PeakMegabytes() {
    return static_cast<double>(PeakKilobytes()) / 1024;
}

void ResetPeakMemory() {
    // On Linux, writing 5 here sets the peak resident size back to the present one. Where the file
    // can't be opened, the stream swallows the failure and the old peak stays.
    std::ofstream("/proc/self/clear_refs") << 5;
}

}  // namespace ringside

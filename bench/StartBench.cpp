#include <fmt/core.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Measure.h"
#include "engine/core/Error.h"
#include "support/Sandbox.h"

namespace ringside {
namespace {

/// Runs a program to its end, and gives the most megabytes that it had in memory.
double RunProgram(std::vector<std::string> words) {
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t id = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&id, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0) wait4(id, &status, 0, &usage);
    if (status != 0) throw Error("{} failed", words[0]);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double StartClient() {
    const Sandbox data;
    return RunProgram({Built("bench-first-picture"), Built("package"), data.Path()});
}

double StartFloor() {
    return RunProgram({Built("bench-draw-once")});
}

void TimeToTheBootScreen(benchmark::State& state) {
    Compare(state, 1.5, StartClient, StartFloor);
}
BENCHMARK(TimeToTheBootScreen)->Iterations(15);

void MemoryAtTheBootScreen(benchmark::State& state) {
    constexpr double target = 1.35;
    for (auto _ : state) {
        const double client = StartClient(), floor = StartFloor();
        state.SetLabel(fmt::format("{:.0f} MB, floor {:.0f} MB, ratio {:.3g}, target {}: {}", client, floor,
                                   client / floor, target, client / floor <= target ? "met" : "MISSED"));
    }
}
BENCHMARK(MemoryAtTheBootScreen)->Iterations(1);

}  // namespace
}  // namespace ringside

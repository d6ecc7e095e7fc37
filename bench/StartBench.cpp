#include <fmt/core.h>

#include "Measure.h"
#include "engine/core/Error.h"
#include "support/Process.h"

namespace ringside {
namespace {

/// Runs a program to its end, and gives the most megabytes that it had in memory.
double RunProgram(std::string_view name, std::vector<std::string> arguments = {}) {
    Process program(name, std::move(arguments));
    if (program.Wait() != 0) throw Error("{} failed: {}", name, program.Errors());
    return std::stod(program.Output()) / 1024;
}

double StartClient() {
    const Sandbox data;
    return RunProgram("bench-first-picture", {Built("package"), data.Path()});
}

double StartFloor() {
    return RunProgram("bench-draw-once");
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

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>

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
    Compare(state, 1.3, StartClient, StartFloor);
}
BENCHMARK(TimeToTheBootScreen)->Iterations(15);

double MillisecondsToRun(std::string_view program, std::vector<std::string> arguments) {
    const auto start = std::chrono::steady_clock::now();
    Process running(program, std::move(arguments));
    if (running.Wait() != 0) throw Error("{} failed: {}", program, running.Errors());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
}

/// From the start of each program to its end, once it has shown its first picture in a window of the same kind.
void FirstWindowedFrame(benchmark::State& state) {
    if (!HasLove()) return state.SkipWithError("the other host is not installed; bench/run installs it");
    if (!std::getenv("DISPLAY")) return state.SkipWithError("there is no display; bench/run starts one");
    // Both on OpenGL ES 3.
    setenv("LOVE_GRAPHICS_USE_OPENGLES", "1", 1);
    const Sandbox data;
    const std::vector<std::string> client = {"--package", Built("package"), "--data", data.Path(), "--frames", "1"};
    CompareFigures(
        state, 0.7, [&] { return MillisecondsToRun("ringside", client); },
        [&] { return MillisecondsToRun(loveHost, {LoveProgram("window")}); }, "ms");
}
BENCHMARK(FirstWindowedFrame)->Iterations(9);

void MemoryAtTheBootScreen(benchmark::State& state) {
    constexpr double target = 1.2;
    for (auto _ : state) {
        const double client = StartClient(), floor = StartFloor();
        state.SetLabel(fmt::format("{:.0f} MB, floor {:.0f} MB, ratio {:.3g}, target {}: {}", client, floor,
                                   client / floor, target, client / floor <= target ? "met" : "MISSED"));
    }
}
BENCHMARK(MemoryAtTheBootScreen)->Iterations(1);

}  // namespace
}  // namespace ringside

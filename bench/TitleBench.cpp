#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Measure.h"
#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "support/Process.h"

namespace ringside {
namespace {

/// How long a program is given to settle on its picture, and how long it is then watched.
constexpr auto settling = std::chrono::seconds(6);
constexpr auto watched = std::chrono::seconds(10);

/// The processor time of all of a process's threads so far, in seconds.
double ProcessorSeconds(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string line;
    std::getline(stat, line);
    // The name in brackets may hold spaces; user and system time are the 12th and 13th fields after it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
    long long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

struct Watched {
    double processorSeconds = 0;
    double megabytes = 0;
};

/// Lets a program settle, then gives its processor time over the time watched and its memory at the end.
Watched Watch(Process& program) {
    std::this_thread::sleep_for(settling);
    const double before = ProcessorSeconds(program.GetId());
    std::this_thread::sleep_for(watched);
    Watched seen{ProcessorSeconds(program.GetId()) - before, ResidentMegabytes(program.GetId())};
    if (seen.megabytes == 0) throw Error("the program ended before it was watched: {}", program.Errors());
    return seen;
}

/// The client at its first start, served its patch, which then stays on its title.
class Title {
public:
    Title() : _server("ringside-content", {"serve", Built("patch"), "--ca-file", _files.Path("root.pem")}) {
        if (!_server.WaitFor("/patch/HotFix/\n")) throw Error("the patch is not served");
        _patchRoot = Text::Trim(_server.Output());
    }

    std::vector<std::string> Options(const Sandbox& data) const {
        return {"--package",    Built("package"), "--data",    data.Path(),
                "--patch-root", _patchRoot,       "--ca-file", _files.Path("root.pem")};
    }

    /// The picture of the title, as the client draws it headless at a frame that the title has settled on.
    std::string Picture() {
        const std::string path = _files.Path("title.png");
        const Sandbox data;
        std::vector<std::string> options = Options(data);
        options.insert(options.end(), {"--headless", "--frames", "330", "--screenshot", path});
        Process client("ringside", options);
        if (client.Wait() != 0) throw Error("the headless title failed: {}", client.Errors());
        return path;
    }

    Watched WatchWindowed() const {
        const Sandbox data;
        Process client("ringside", Options(data));
        return Watch(client);
    }

private:
    Sandbox _files;
    Process _server;
    std::string _patchRoot;
};

bool CanShowWindows(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("there is no display; bench/run starts one");
    return false;
}

/// Processor seconds of all threads over 10 s of the windowed client on its title, against a program that draws the
/// same picture once a frame, as one full-screen image, on the same beat.
void TitleAgainstItsPicture(benchmark::State& state) {
    if (!CanShowWindows(state)) return;
    Title title;
    const std::string picture = title.Picture();
    CompareFigures(
        state, 2.5, [&] { return title.WatchWindowed().processorSeconds; },
        [&] {
            Process floor("bench-draw-picture", {picture});
            return Watch(floor).processorSeconds;
        },
        "s", "picture");
}
BENCHMARK(TitleAgainstItsPicture)->Iterations(3)->Unit(benchmark::kSecond);

/// Resident memory of the windowed client on its title, against the other host's hello world in a window of the same
/// size, both on OpenGL ES 3.
void MemoryAtTheTitle(benchmark::State& state) {
    if (!HasLove()) return state.SkipWithError("the other host is not installed; bench/run installs it");
    if (!CanShowWindows(state)) return;
    setenv("LOVE_GRAPHICS_USE_OPENGLES", "1", 1);
    Title title;
    CompareFigures(
        state, 1.1, [&] { return title.WatchWindowed().megabytes; },
        [&] {
            Process hello(loveHost, {LoveProgram("hello")});
            return Watch(hello).megabytes;
        },
        "MiB");
}
BENCHMARK(MemoryAtTheTitle)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ringside

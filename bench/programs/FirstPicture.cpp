// Starts the client on a package and a data folder, and ends as soon as it has drawn the boot screen.

#include <cstdlib>

#include "PeakMemory.h"
#include "app/Client.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"

using namespace ringside;

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    bool drawn = false;
    Guarded([&] {
        // As a run that saves its last picture, which the client starts the driver for. This one ends before that.
        const std::string picture = std::string(argv[2]) + "/first.png";
        Engine engine({.packageFolder = argv[1], .dataFolder = argv[2], .headless = true, .screenshotFile = picture},
                      GetGameClasses());
        StartClient();
        while (Service<Graphics>().uiDrawings.empty()) {
            if (Clock::FrameCount() > 100) throw Error("the boot screen does not show");
            engine.Tick();
        }
        Graphics::ReadScreen();
        drawn = true;
        PrintPeakMemory();
        // The client leaves its engine standing as it ends, and so does this.
        EndAtOnce(EXIT_SUCCESS);
    });
    if (!drawn) PrintPeakMemory();
    return drawn ? EXIT_SUCCESS : EXIT_FAILURE;
}

#pragma once

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/FrameStep.h"

namespace ringside {

/// Owns the modules and runs the frame. There is one at a time, and everything in its world ends with it.
class Engine {
public:
    /// Registers the engine's classes and those that the game hands over, so that content may name them. Throws when
    /// the settings cannot be read.
    explicit Engine(LaunchOptions options, const std::vector<const ClassInfo*>& gameClasses = {});
    ~Engine();

    /// Runs frames until the application quits. The process's exit status.
    int Run();

    /// One frame, after waiting until it is due.
    void Tick();
    /// One frame that is `seconds` of real time long, now.
    void Step(double seconds);

    /// Asks the running engine to quit as closing its window does. Safe in a signal handler.
    static void Interrupt();

    /// Told of each step of the frame as it begins, for a trace of the frame.
    std::function<void(FrameStep)> onStep;

private:
    void TakeStep(FrameStep step);

    /// How long the last frame took, the wait included.
    double WaitForFrame();

    Services _services;
    /// Seconds on the steady clock.
    double _frameStart = 0;
    double _frameDue = 0;
};

}  // namespace ringside

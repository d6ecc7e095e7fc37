/*
 * The constructor sets up the services, settings, classes and loaders, and `Run` then repeats
 * `Tick` until the application quits. Each tick waits for its time and passes the measured length
 * to `Step`, which walks through the values of `FrameStep` in order. `TakeStep` gives a step
 * either to the one module that owns it or to the scene, the tweens and the scheduler in turn. The
 * order of the enum is therefore the order of the frame.
 */
#include "engine/Engine.h"

#include <atomic>
#include <limits>

#include "engine/EngineClasses.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Background.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/device/DeviceProfile.h"
#include "engine/device/Input.h"
#include "engine/device/Window.h"
#include "engine/net/HttpSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Contacts.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace ringside {
namespace {

// Atomic because it may be set from a signal handler while the loop reads it. `Run` reads and
// clears it in one operation, so a request is neither lost nor answered twice.
std::atomic<bool> interrupted = false;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LoadSettings(const LaunchOptions& options) {
    Settings& settings = Service<Settings>();
    const std::string packaged = Files::Join(options.packageFolder, "settings.json");
    // The packaged file may be absent. A file named in the launch options is read without that
    // check.
    if (Files::Exists(packaged)) settings.AddLayer(Files::Read(packaged), packaged);
    if (!options.settingsFile.empty()) settings.AddLayer(Files::Read(options.settingsFile), options.settingsFile);
    if (!options.settingsText.empty()) settings.AddLayer(options.settingsText, "the command line");
    // Each setting of the engine is read as it will be used, so that one of the wrong type stops the start.
    DeviceProfile::Current() = Settings::Get<DeviceProfile>("device");
    Settings::Get<std::map<std::string, int>>("layers");
    Settings::Get<int>("antiAliasing");
    HttpSettings::Check();
}

}  // namespace

Engine::Engine(LaunchOptions options, const std::vector<const ClassInfo*>& gameClasses) {
    // The oldest services end last, and every other may rely on these.
    Service<Application>().options = std::move(options);
    Service<Clock>();
    Service<Background>();
    // A headless run has a fixed seed, so its random numbers can be repeated; otherwise the seed
    // is the steady clock in nanoseconds.
    Services::Make<Random>(Application::Options().headless ? 0 : static_cast<uint64_t>(SteadySeconds() * 1e9));

    LoadSettings(Application::Options());
    std::vector<const ClassInfo*> classes = GetEngineClasses();
    classes.insert(classes.end(), gameClasses.begin(), gameClasses.end());
    ClassInfo::Register(classes);
    AddEngineLoaders();
    Service<Window>().onPause = [](bool paused) { Service<Scene>().NotifyPause(paused); };
    _frameStart = SteadySeconds();
    // The first frame is due at once, not one frame time after the engine was made.
    _frameDue = -std::numeric_limits<double>::infinity();
}

Engine::~Engine() {
    Service<Scene>().Clear();
    Service<Tweens>().Clear();
    Service<Scheduler>().AbandonAll();
    Service<Assets>().Clear();
    // Cleared again for whatever reaches the scene while the tweens, tasks and assets are being
    // cleared.
    Service<Scene>().Clear();
}

int Engine::Run() {
    const int lastFrame = Application::Options().frames;
    while (!Application::IsQuitting()) {
        Tick();
        // Checked after the tick, so the last frame is always a whole one.
        if (interrupted.exchange(false) || Clock::FrameCount() == lastFrame) Application::Quit();
    }
    const std::string& screenshot = Application::Options().screenshotFile;
    // Into a folder that exists only: a mistyped path should fail, not make folders of its own.
    if (!screenshot.empty()) File(screenshot, File::Mode::Write).Write(Graphics::ReadScreen().ToPng());
    Service<Scene>().NotifyQuit();
    // The scripts' last callbacks count towards the status.
    Service<Scene>().Clear();
    return Application::ExitStatus();
}

void Engine::Tick() {
    Step(WaitForFrame());
}

void Engine::Step(double seconds) {
    Clock& clock = Service<Clock>();
    clock.BeginFrame(seconds);
    Service<Graphics>().BeginFrame();

    // The steps from `FixedUpdate` to `Contacts` form one unbroken block that repeats as often as
    // the clock asks. If it asks twice, the steps before the block run once, the block twice and
    // the rest once; if it does not ask, the block is left out. A step added to the enum falls
    // into one of these three groups by its position.
    constexpr size_t firstFixed = StepIndex(FrameStep::FixedUpdate), lastFixed = StepIndex(FrameStep::Contacts);
    for (size_t step = 0; step < firstFixed; ++step) TakeStep(static_cast<FrameStep>(step));
    while (clock.NextFixedStep()) {
        for (size_t step = firstFixed; step <= lastFixed; ++step) TakeStep(static_cast<FrameStep>(step));
    }
    for (size_t step = lastFixed + 1; step < frameStepCount; ++step) TakeStep(static_cast<FrameStep>(step));
}

void Engine::TakeStep(FrameStep step) {
    if (onStep) onStep(step);
    switch (step) {
        case FrameStep::Events:
            Service<Window>().PollEvents();
            Service<Input>().BeginFrame();
            // Canvases are fitted after the window's events and before the event system, so that
            // pointers are tested against the current screen size.
            Service<Canvases>().FitToScreen();
            Service<EventSystem>().Run();
            break;
        case FrameStep::Contacts: Service<Contacts>().Step(); break;
        case FrameStep::Animators: AnimationPlayer::AdvanceAll(); break;
        case FrameStep::Particles: ParticleSystem::AdvanceAll(); break;
        case FrameStep::CameraRig: VirtualCamera::DriveMainCamera(); break;
        case FrameStep::UiLayout: Service<Canvases>().Draw(); break;
        case FrameStep::Draw: Service<Graphics>().EndFrame(); break;
        case FrameStep::Destruction: DestroyPending(); break;
        // A new step without a case of its own lands here and reaches scripts, tweens and waiting
        // tasks.
        default:
            Service<Scene>().Run(step);
            Service<Tweens>().Run(step);
            Service<Scheduler>().Resume(step);
    }
}

void Engine::Interrupt() {
    interrupted = true;
}

double Engine::WaitForFrame() {
    const double frameTime = Clock::TargetFrameTime();
    if (Application::Options().headless) {
        // No sleeping here: each headless frame counts as exactly the target time, however long it
        // really took.
        Service<Background>().WaitUntilIdle(frameTime);
        return frameTime;
    }

    // Frames are due on a fixed beat, so oversleeping does not add up; after a stall the beat starts afresh.
    _frameDue = std::max(_frameDue + frameTime, SteadySeconds());
    std::this_thread::sleep_for(std::chrono::duration<double>(_frameDue - SteadySeconds()));
    const double previous = std::exchange(_frameStart, SteadySeconds());
    // Measured from one frame's start to the next, so it covers the last frame's work as well as
    // the sleep.
    return _frameStart - previous;
}

}  // namespace ringside

#include "engine/device/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Background.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/Sdl.h"

namespace ringside {
namespace {

using Kind = PointerEvent::Kind;

/// Made once for the process, on whichever thread was first to ask, and never closed.
SDL_Window* processWindow = nullptr;
SDL_GLContext processContext = nullptr;

const SdlLibrary& OpenSdl() {
    try {
        return Sdl();
    } catch (const Error& error) {
        throw DisplayError("there is no usable display: {}", error.what());
    }
}

#define RINGSIDE_EGL_FUNCTIONS(X) \
    X(egl, GetProcAddress) X(egl, QueryString) X(egl, Initialize) X(egl, Terminate) X(egl, ReleaseThread)

struct EglLibrary {
    RINGSIDE_EGL_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

const EglLibrary& Egl() {
    static const EglLibrary library = RINGSIDE_LIBRARY(EglLibrary, RINGSIDE_EGL_FUNCTIONS, "libEGL.so.1");
    return library;
}

/// Starts the graphics driver on a display of no window system, beside the window system's own start. Each takes tens
/// of milliseconds, most of it in loading and setting up libraries, and the window's context then finds the driver
/// ready. Where there is no such display, nothing is started.
class DriverStart {
public:
    explicit DriverStart(Background& background) : _state(std::make_shared<State>()) {
        background.Start([state = _state] {
            const EGLDisplay display = Start();
            std::lock_guard lock(state->mutex);
            if (state->isDone) {
                Finish(display);
            } else {
                state->display = display;
            }
        });
    }

    /// Once the window has its context, which holds the driver for the process. A start that has yet to end, as on
    /// a graphics card that the window system does not use and that has to wake, is not waited for: its thread lets
    /// go of the display when it ends.
    ~DriverStart() {
        std::lock_guard lock(_state->mutex);
        _state->isDone = true;
        Finish(std::exchange(_state->display, nullptr));
    }

private:
    struct State {
        std::mutex mutex;
        EGLDisplay display = nullptr;
        bool isDone = false;
    };

    static void Finish(EGLDisplay display) {
        if (display) Egl().Terminate(display);
    }

    static EGLDisplay Start() {
        try {
            const EglLibrary& egl = Egl();
            const char* extensions = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
            const auto getDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(egl.GetProcAddress("eglGetPlatformDisplayEXT"));
            if (!extensions || !getDisplay ||
                (" " + std::string(extensions) + " ").find(" EGL_MESA_platform_surfaceless ") == std::string::npos) {
                return nullptr;
            }
            EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display && !egl.Initialize(display, nullptr, nullptr)) display = nullptr;
            egl.ReleaseThread();
            return display;
        } catch (const Error&) {
            return nullptr;
        }
    }

    std::shared_ptr<State> _state;
};

void StartVideo(bool headless, bool throughEgl) {
    const SdlLibrary& sdl = OpenSdl();
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl.SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    sdl.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // OpenGL ES through EGL, as on a phone. The X11 library otherwise goes through GLX, which first makes a context of
    // its own only to learn the driver's extensions: a second start of the driver, tens of milliseconds on a software
    // one.
    sdl.SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, throughEgl ? "1" : "0");
    if (headless) sdl.SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayError("there is no usable display: {}", sdl.GetError());

    // Without a display the library falls back on drivers that show nothing.
    const std::string_view driver = sdl.GetCurrentVideoDriver();
    if (!headless && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        throw DisplayError("there is no usable display; --headless runs without one");
    }
}

/// With a context of OpenGL ES 3; none without one.
std::pair<SDL_Window*, SDL_GLContext> TryWindow(glm::ivec2 size, bool withDepth) {
    const SdlLibrary& sdl = Sdl();
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // A window's frames are drawn straight into it, when nothing reads them, so it has depth and a stencil for sprite
    // masks. Headless frames are drawn into a texture with a depth buffer of its own.
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, withDepth ? 24 : 0);
    sdl.GL_SetAttribute(SDL_GL_STENCIL_SIZE, withDepth ? 8 : 0);
    for (const SDL_GLattr size : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) sdl.GL_SetAttribute(size, 8);

    SDL_Window* window = sdl.CreateWindow("Ringside", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    const SDL_GLContext context = window ? sdl.GL_CreateContext(window) : nullptr;
    if (window && !context) sdl.DestroyWindow(std::exchange(window, nullptr));
    return {window, context};
}

/// Leaves the context current on no thread, so that the one that draws can take it.
void MakeWindow(bool headless, glm::ivec2 size, Background& background) {
    // After the window library, which loads more than the driver: the two would only wait for each other's loading.
    OpenSdl();
    // Offscreen, the video starts at once and needs the driver straight away.
    std::optional<DriverStart> driver;
    if (!headless) driver.emplace(background);
    StartVideo(headless, true);
    auto [window, context] = TryWindow(size, !headless);
    if (!context && !headless) {
        // A system without EGL may still have GLX, which the video library chooses only as it starts.
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
        StartVideo(headless, false);
        std::tie(window, context) = TryWindow(size, !headless);
    }
    if (!context) throw DisplayError("there is no OpenGL ES 3: {}", Sdl().GetError());
    Sdl().GL_MakeCurrent(window, nullptr);
    processContext = context;
    processWindow = window;
}

/// Makes the window that this run asks for. It reads the services here, on the main thread, and not where it runs.
auto MakerForThisRun() {
    const bool headless = Application::Options().headless;
    const glm::ivec2 size = headless ? glm::ivec2(1) : glm::ivec2(Screen::Size());
    return [headless, size, &background = Service<Background>()] { MakeWindow(headless, size, background); };
}

void PostMouse(Kind kind, int x, int y) {
    Input::Post({kind, Vector2(x, Screen::Height() - 1 - y)});
}

void PostFinger(Kind kind, const SDL_TouchFingerEvent& finger) {
    if (Sdl().GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    Input::Post({kind, Vector2(finger.x, 1 - finger.y) * Screen::Size(), finger.fingerId + 1});
}

}  // namespace

Window::~Window() {
    if (!_making.valid()) return;
    // What was set going still becomes the process's window, for the next engine. Nothing was drawn, so a missing
    // display is no fault of this one.
    try {
        _making.get();
    } catch (const DisplayError&) {
    }
}

void Window::Prepare() {
    if (processWindow || _making.valid()) return;
    DriverLoading::Begin();
    _making = Service<Background>().Start([make = MakerForThisRun()] {
        struct Cleanup {
            ~Cleanup() {
                DriverLoading::End();
                // The video library keeps data for each thread that calls it, which a thread of its own frees as it
                // ends. A library that could not be opened has none.
                try {
                    Sdl().TLSCleanup();
                } catch (const Error&) {
                }
            }
        } cleanup;
        make();
    });
}

void Window::Open() {
    if (_isOpen) return;
    if (_making.valid()) {
        _making.get();
    } else if (!processWindow) {
        MakerForThisRun()();
    }
    Sdl().GL_MakeCurrent(processWindow, processContext);
    Sdl().GL_SetSwapInterval(1);
    int depth = 0, stencil = 0;
    Sdl().GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    Sdl().GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    _hasDepth = depth >= 16 && stencil >= 8;
    _isOpen = true;
}

void Window::PollEvents() {
    if (!_isOpen || Application::Options().headless) return;
    const SdlLibrary& sdl = Sdl();
    if (Screen::IsKeptAwake()) sdl.DisableScreenSaver();

    for (SDL_Event event; sdl.PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_MOUSEMOTION: PostMouse(Kind::Move, event.motion.x, event.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                PostMouse(event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up, event.button.x, event.button.y);
                break;
            case SDL_FINGERDOWN: PostFinger(Kind::Down, event.tfinger); break;
            case SDL_FINGERMOTION: PostFinger(Kind::Move, event.tfinger); break;
            case SDL_FINGERUP: PostFinger(Kind::Up, event.tfinger); break;
            default: break;
        }
    }

    int width = 0, height = 0;
    sdl.GL_GetDrawableSize(processWindow, &width, &height);
    Screen::Resize(width, height);
    SetHidden((sdl.GetWindowFlags(processWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0);
}

void Window::Present() {
    Sdl().GL_SwapWindow(processWindow);
}

void Window::SetHidden(bool hidden) {
    if (std::exchange(_isHidden, hidden) == hidden) return;
    if (hidden) Input::CancelTouches();
    onPause(hidden);
}

void Clipboard::SetText(std::string text) {
    if (Service<Window>().IsOpen() && Sdl().SetClipboardText(text.c_str()) != 0) {
        Log::Warning("the clipboard could not be set: {}", Sdl().GetError());
    }
    Service<Clipboard>()._text = std::move(text);
}

}  // namespace ringside

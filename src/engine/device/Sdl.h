#pragma once

#include <SDL.h>

#include "engine/core/SharedLibrary.h"

namespace ringside {

// clang-format off
#define RINGSIDE_SDL_FUNCTIONS(X)                                                                                      \
    X(SDL_, SetHint) X(SDL_, SetHintWithPriority) X(SDL_, InitSubSystem) X(SDL_, QuitSubSystem) X(SDL_, GetError)      \
    X(SDL_, GetCurrentVideoDriver) X(SDL_, TLSCleanup) X(SDL_, GL_SetAttribute) X(SDL_, GL_GetAttribute)               \
    X(SDL_, CreateWindow) X(SDL_, DestroyWindow) X(SDL_, GL_CreateContext) X(SDL_, GL_MakeCurrent)                     \
    X(SDL_, GL_SetSwapInterval) X(SDL_, GL_GetDrawableSize) X(SDL_, GL_SwapWindow) X(SDL_, GetWindowFlags)             \
    X(SDL_, PollEvent) X(SDL_, GetTouchDeviceType) X(SDL_, DisableScreenSaver) X(SDL_, SetClipboardText)               \
    X(SDL_, OpenURL)
// clang-format on

/// The functions of the window library. It is opened when it is first needed rather than linked: it brings the sound
/// servers, X11 and Wayland, some forty libraries that would cost every start time before `main`. The first to need
/// it is the thread that makes the window, while the main thread starts the client.
struct SdlLibrary {
    RINGSIDE_SDL_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Opens the library on first use, from any thread, and keeps it for the process. Throws an `Error` when it is
/// missing; the next call tries again.
const SdlLibrary& Sdl();

}  // namespace ringside

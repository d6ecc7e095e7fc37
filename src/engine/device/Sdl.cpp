/*
 * Loads the SDL function table once and shares it through a function-local static.
 */
#include "engine/device/Sdl.h"

namespace ringside {

const SdlLibrary& Sdl() {
    static const SdlLibrary sdl = RINGSIDE_LIBRARY(SdlLibrary, RINGSIDE_SDL_FUNCTIONS, "libSDL2-2.0.so.0");
    return sdl;
}

}  // namespace ringside

#include "engine/device/Sdl.h"

namespace ringside {

const SdlLibrary& Sdl() {
    static const SdlLibrary sdl = [] {
        SdlLibrary functions{};
        const SharedLibrary library("libSDL2-2.0.so.0");
        RINGSIDE_SDL_FUNCTIONS(RINGSIDE_FIND_FUNCTION)
        return functions;
    }();
    return sdl;
}

}  // namespace ringside

// The floor of the start-up figures: it opens the client's kind of context and draws one triangle over the screen.

#include <vector>

#include "EsProgram.h"
#include "PeakMemory.h"

int main() {
    constexpr int width = 1280, height = 720;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    AskForTheClientsContext();
    if (!SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL))) return 1;

    UseProgram(
        "#version 300 es\nvoid main() { gl_Position = vec4(gl_VertexID % 2 * 4 - 1, gl_VertexID / 2 * 4 - 1, 0, 1); }",
        "#version 300 es\nout lowp vec4 color; void main() { color = vec4(1); }");
    glDrawArrays(GL_TRIANGLES, 0, 3);

    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PrintPeakMemory();
    return pixels[0] == 255 ? 0 : 1;
}

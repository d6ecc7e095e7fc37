// The floor of the title's figure: it shows a picture of the client's title in the client's kind of window, drawing
// it as one full-screen image at every frame, on the client's beat of 30 frames a second, until it is ended.

#include <stb_image.h>

#include <chrono>
#include <thread>

#include "EsProgram.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (!pixels) return 1;

    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    AskForTheClientsContext();
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("picture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    SDL_GL_SetSwapInterval(1);

    UseProgram(
        "#version 300 es\nout vec2 uv; void main() { uv = vec2(gl_VertexID % 2 * 2, gl_VertexID / 2 * 2);"
        " gl_Position = vec4(uv * 2.0 - 1.0, 0, 1); }",
        "#version 300 es\nprecision mediump float; in vec2 uv; uniform sampler2D picture; out vec4 color;"
        " void main() { color = texture(picture, uv); }");

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);

    using Clock = std::chrono::steady_clock;
    constexpr auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1. / 30));
    for (auto due = Clock::now();; due = std::max(due + frameTime, Clock::now())) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) return 0;
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        std::this_thread::sleep_until(due + frameTime);
    }
}

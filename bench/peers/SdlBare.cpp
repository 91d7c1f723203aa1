// The floor of start-up: SDL with a GL ES 2 context (EGL) that clears and finishes one frame.
// SUDSY_FRAME_PHASES=1 prints when main began and how long the context and the frame took.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int main(int argc, char** argv) {
    double t0 = wallSeconds();
    int w = 640, h = 960;
    if (argc > 2 && std::strcmp(argv[1], "--size") == 0) std::sscanf(argv[2], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl-bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "sdl-bare: %s\n", SDL_GetError());
        return 1;
    }
    double t1 = wallSeconds();
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    if (std::getenv("SUDSY_FRAME_PHASES"))
        std::fprintf(stderr, "main at %.1f ms (monotonic clock), context %.1f ms, first frame %.1f ms\n", t0 * 1e3,
                     (t1 - t0) * 1e3, (wallSeconds() - t1) * 1e3);
    std::printf("first-frame\n");
    std::fflush(stdout);
    std::_Exit(0);
}

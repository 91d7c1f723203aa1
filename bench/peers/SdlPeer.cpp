// The peer: SDL's own renderer (opengles2 driver, batching, linear filtering) replaying a frame
// dump of the engine (sudsy-frame --dump): the same pictures at the same places, consecutive
// quads of one picture (the particles) in one SDL_RenderGeometry call. Quads wholly outside the
// window are left out, as SDL_RenderCopy does.
//
//   sdl-peer DUMP [--frames N]
//
// Prints "key value" lines; every frame ends in glFinish. The measured loop is measuredFrames().
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Draws through a single SDL_RenderGeometry call, so its quads must share one picture and one pair
// of blend factors. A null texture means plain coloured quads.
struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Created in readDump before the first load(), because textures belong to a renderer. The runs are
// built once there and replayed unchanged by drawFrame.
SDL_Renderer* renderer = nullptr;
std::vector<Run> runs;

// The dump stores blend factors as decimal GL enums: 770 is 0x0302, GL_SRC_ALPHA, and becomes
// SDL_BLENDFACTOR_SRC_ALPHA. A value without a case counts as GL_ONE.
SDL_BlendFactor factor(unsigned gl) {
    switch (gl) {
        case GL_ZERO:
            return SDL_BLENDFACTOR_ZERO;
        case GL_ONE:
            return SDL_BLENDFACTOR_ONE;
        case GL_SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case GL_ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case GL_SRC_ALPHA:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case GL_ONE_MINUS_SRC_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case GL_DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case GL_ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        default:
            return SDL_BLENDFACTOR_ONE;
    }
}

// Pictures premultiplied on load, as the engine does, so the same blend gives the same pixels.
SDL_Texture* load(const std::string& path) {
    // Several runs may name the same picture, which is decoded once. A failed load is stored too,
    // as null, so its error is printed a single time.
    static std::map<std::string, SDL_Texture*> cache;
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Texture* texture = nullptr;
    if (raw) {
        // On a little-endian machine this format lies in memory as R, G, B, A, which is why px[3]
        // below is alpha.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        auto* p = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
            uint8_t* row = p + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                uint8_t* px = row + x * 4;
                // Alpha itself stays as it is. Adding 127 rounds to the nearest value: colour 200
                // at alpha 127 gives 25400, then 25527 / 255 = 100, where plain division would
                // give 99.
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<uint8_t>((px[c] * px[3] + 127) / 255);
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_FreeSurface(s);
    } else {
        std::fprintf(stderr, "sdl-peer: %s: %s\n", path.c_str(), IMG_GetError());
    }
    cache[path] = texture;
    return texture;
}

// Takes the window size from the header, opens the window and renderer, then groups the quads into
// runs. It returns false on a bad header, a failed window or renderer, or a quad with missing
// numbers; w and h are set once the header is read.
bool readDump(const char* path, int& w, int& h) {
    std::FILE* f = std::fopen(path, "r");
    if (!f || std::fscanf(f, "frame %d %d\n", &w, &h) != 2) return false;
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, w, h, SDL_WINDOW_OPENGL);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl-peer: %s\n", SDL_GetError());
        return false;
    }
    char file[4096];
    unsigned src, dst;
    std::string last;
    unsigned lastSrc = 0, lastDst = 0;
    // The width 4095 leaves room for the terminating zero. %s stops at white space, so a space in
    // a file name arrives as %20.
    while (std::fscanf(f, "quad %4095s %u %u", file, &src, &dst) == 3) {
        SDL_Vertex v[4];
        for (auto& c : v) {
            unsigned r, g, b, a;
            if (std::fscanf(f, " %f %f %f %f %u %u %u %u", &c.position.x, &c.position.y, &c.tex_coord.x, &c.tex_coord.y,
                            &r, &g, &b, &a) != 8)
                return false;
            // Turns a y measured from the bottom into SDL's, measured from the top: with h = 960,
            // 900 becomes 60.
            c.position.y = static_cast<float>(h) - c.position.y;
            c.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
        }
        // The literal "quad" does not skip white space, so the line end must be consumed here or
        // the next scan would fail and end the loop.
        std::fscanf(f, "\n");
        // A quad wholly outside the window is left out, as SDL_RenderCopy leaves out what misses the
        // viewport: one that only touches its edge covers none of it (nor does SDL draw it, nor the engine).
        auto outside = [&](auto coordinate, float limit) {
            // All four corners must lie beyond the same edge. With a limit of 640, x from -50 to 0
            // is outside, but x from -50 to 700 crosses the window and is kept.
            bool below = true, above = true;
            for (const auto& c : v) {
                below = below && coordinate(c) <= 0;
                above = above && coordinate(c) >= limit;
            }
            return below || above;
        };
        if (outside([](const SDL_Vertex& c) { return c.position.x; }, static_cast<float>(w)) ||
            outside([](const SDL_Vertex& c) { return c.position.y; }, static_cast<float>(h)))
            continue;
        // Only neighbours are merged, which keeps the drawing order: pictures A A B A make three
        // runs. A quad skipped above does not split a run.
        if (runs.empty() || last != file || src != lastSrc || dst != lastDst) {
            Run run;
            std::string name = file;
            // The search resumes at the space just written, so two %20 in a row are both replaced.
            for (size_t at = 0; (at = name.find("%20", at)) != std::string::npos;)
                name.replace(at, 3, " ");
            run.texture = name == "-" ? nullptr : load(name);
            SDL_BlendFactor fs = factor(src), fd = factor(dst);
            run.blend = SDL_ComposeCustomBlendMode(fs, fd, SDL_BLENDOPERATION_ADD, fs, fd, SDL_BLENDOPERATION_ADD);
            if (run.texture) SDL_SetTextureBlendMode(run.texture, run.blend);
            runs.push_back(run);
            last = file;
            lastSrc = src;
            lastDst = dst;
        }
        Run& run = runs.back();
        // Indices count from the start of the run: its second quad has base 4 and adds 4 5 6 6 5
        // 7, two triangles sharing the diagonal between corners 1 and 2.
        int base = static_cast<int>(run.vertices.size());
        run.vertices.insert(run.vertices.end(), v, v + 4);
        for (int i : {0, 1, 2, 2, 1, 3})
            run.indices.push_back(base + i);
    }
    std::fclose(f);
    return true;
}

void drawFrame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Run& run : runs) {
        // Without a texture SDL blends by the renderer's draw mode, so it is set again before such
        // a run.
        if (!run.texture) SDL_SetRenderDrawBlendMode(renderer, run.blend);
        SDL_RenderGeometry(renderer, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                           run.indices.data(), static_cast<int>(run.indices.size()));
    }
    SDL_RenderPresent(renderer);
    // Waits until GL has completed the frame, so the wall time includes that work.
    glFinish();
}

// Kept out of line so that a profiler can find the loop under its own name.
__attribute__((noinline)) void measuredFrames(int n) {
    for (int i = 0; i < n; ++i)
        drawFrame();
}

// CPU time of the calling thread only; work done in other threads, such as a driver's, is not in
// it.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sdl-peer DUMP [--frames N] [--shot FILE.png]\n");
        return 2;
    }
    int frames = 30;
    const char* shot = nullptr;
    // Options are read in pairs: an unknown pair is skipped, and a last flag without a value is
    // ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--shot") == 0) shot = argv[i + 1];
    }
    // SDL reads these hints when the renderer and textures are created, so they must be set before
    // readDump.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl-peer: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    if (!readDump(argv[1], w, h)) {
        std::fprintf(stderr, "sdl-peer: cannot read %s\n", argv[1]);
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Warm-up: work done on first use, such as texture uploads, falls outside the measured frames.
    for (int i = 0; i < 6; ++i)
        drawFrame();
    if (shot) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        drawFrame();
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch);
        IMG_SavePNG(s, shot);
        SDL_FreeSurface(s);
    }
    // Under callgrind (--instr-atstart=no) only the measured frames run instrumented.
    CALLGRIND_START_INSTRUMENTATION;
    double c0 = threadSeconds(), w0 = wallSeconds();
    measuredFrames(frames);
    double c1 = threadSeconds(), w1 = wallSeconds();
    std::printf("driver %s\n", info.name);
    std::printf("runs %zu\n", runs.size());
    std::printf("frames %d\n", frames);
    // Seconds over the whole loop become milliseconds a frame: 0.06 s over 30 frames prints
    // 2.0000.
    std::printf("cpu-ms %.4f\n", (c1 - c0) * 1e3 / frames);
    std::printf("wall-ms %.4f\n", (w1 - w0) * 1e3 / frames);
    std::fflush(stdout);
    // Ends without destructors or exit handlers, so SDL is not torn down. _Exit need not flush
    // stdio, hence the fflush before it.
    std::_Exit(0);
}

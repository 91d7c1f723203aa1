// Drives the real game to the busiest frame, the bath's shower 2.6 s into the water, by the same
// touches a player makes, then measures steady frames from outside the engine.
//
//   sudsy-frame [--size WxH] [--frames N] [--dump FILE] [--out DIR]   the shower frames
//   sudsy-frame --first-frame [--size WxH]                             start-up to the first frame
//                                                                      (then a second more, kept files written)
//   sudsy-frame --scene-change [--size WxH]                            the bath-to-face-spa frame
//   sudsy-frame --idle-menu [--size WxH] [--frames N] [--always-draw]  the main menu, left alone
//   sudsy-frame --play-through [--size WxH]                            every frame of a round, per screen
//
// --no-finish leaves out the glFinish after the measured frames, for the engine's side alone.
// It prints "key value" lines. Every frame ends in glFinish, so the figures hold the drawing too.
// The measured loop is measuredFrames(), for callgrind's --toggle-collect.
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <valgrind/callgrind.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenChange.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "host/common/HostOptions.h"
#include "host/common/Script.h"
#include "host/headless/HeadlessHost.h"
#include "jni/NativeEntries.h"

namespace {

// Heap allocations while counting is on: through operator new (the engine's and the game's own),
// and through malloc by anyone in the process (the GL driver and the libraries too).
bool counting = false;
long allocations = 0;
long processAllocations = 0;

constexpr float kFrame = 1.0f / 60;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Off for figures of the engine's side alone: GL then rasterises outside the measured frames.
bool finishFrames = true;

void drawnFrame() {
    Sudsy_frame(kFrame);
    if (finishFrames) glFinish();
}

// Kept out of line so callgrind can collect exactly these frames.
__attribute__((noinline)) void measuredFrames(int n) {
    for (int i = 0; i < n; ++i)
        drawnFrame();
}

int particlesOf(const engine::Node& node) {
    int n = 0;
    if (auto* p = dynamic_cast<const engine::ParticleSystem*>(&node)) n += p->particleCount();
    for (const auto& child : node.children())
        n += particlesOf(*child);
    return n;
}

// The soak run's touches at 640x960, moved to the window's size.
std::string scaled(const char* script, int w, int h) {
    std::string out;
    char line[256];
    for (const char* p = script; *p;) {
        const char* end = std::strchr(p, '\n');
        std::string text(p, end ? end - p : std::strlen(p));
        p = end ? end + 1 : p + text.size();
        float a, b, c, d;
        int steps;
        auto x = [&](float v) { return v * w / 640; };
        auto y = [&](float v) { return v * h / 960; };
        if (std::sscanf(text.c_str(), "tap %f %f", &a, &b) == 2) {
            std::snprintf(line, sizeof line, "tap %.1f %.1f", x(a), y(b));
            text = line;
        } else if (std::sscanf(text.c_str(), "drag %f %f %f %f %d", &a, &b, &c, &d, &steps) == 5) {
            std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f %d", x(a), y(b), x(c), y(d), steps);
            text = line;
        }
        out += text + "\n";
    }
    return out;
}

const char* kToShower = R"(wait 0.5
tap 320 80
wait 3.6
tap 128 384
wait 2.6
tap 160 600
wait 1.2
tap 100 120
wait 4.2
drag 300 560 330 600 125
tap 280 130
)";

const char* kToSpaButton = R"(tap 160 600
wait 1.2
tap 100 120
wait 4.2
drag 300 560 330 600 125
tap 280 130
wait 8.2
tap 530 80
drag 200 500 400 500 105
wait 0.6
)";

const char* kToMenu = R"(wait 0.5
tap 320 80
wait 8
)";

// The menu's frames, for callgrind's --toggle-collect; returns how many drew.
__attribute__((noinline)) int measuredMenuFrames(int n, bool alwaysDraw) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        if (alwaysDraw) {
            engine::ScreenChange::mark();
            engine::Director::shared().renderer()->drawNextFrameWhole();
        }
        drawnFrame();
        drawn += Sudsy_frameDrawn();
    }
    return drawn;
}

bool play(HeadlessHost& host, const std::string& script, int w, int h) {
    Script s;
    std::string error;
    if (!s.parse(scaled(script.c_str(), w, h), error)) {
        std::fprintf(stderr, "sudsy-frame: %s\n", error.c_str());
        return false;
    }
    host.play(s);
    return true;
}

std::string soakScript(const char* name) {
    std::string text;
    if (std::FILE* f = std::fopen((std::string(SUDSY_SOURCE_DIR) + "/tests/soak/" + name).c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// A screen from the frame after its transition to the next transition.
struct Visit {
    std::string screen;
    long held = 0;          // GL texture bytes, the most between two of its frames
    long sampled = 0;       // bytes of the textures its frames used, each once
    long frameSampled = 0;  // the most one of its frames used
    double residentMiB = 0;
};

double statusMiB(const char* key) {
    double kib = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, n) == 0) kib = std::atof(line + n + 1);
        std::fclose(f);
    }
    return kib / 1024;
}

// A whole play-through (the soak run's first round) with every frame drawn whole, as a tablet
// draws into its window: per screen, the median and the worst frame after its first. A frame's
// cost is the pixels it draws into every target (the window, the still layer, copies), counted
// by the renderer, and its CPU time with the rasteriser on this thread (LP_NUM_THREADS=0). With
// the texture counter preloaded (bench/peers/GlTextureMemory.cpp), each visit's texture memory.
int playThrough(HeadlessHost& host, engine::Renderer& renderer, int w, int h) {
    using Read = void (*)(long*, long*, long*);
    using Mark = void (*)();
    auto read = reinterpret_cast<Read>(dlsym(RTLD_DEFAULT, "glTextureMemoryRead"));
    auto mark = reinterpret_cast<Mark>(dlsym(RTLD_DEFAULT, "glTextureMemoryMark"));
    std::vector<Visit> visits;
    if (mark) mark();
    struct Frame {
        std::string screen;
        double pixels;
        double cpu;
        unsigned copies;
    };
    std::vector<Frame> frames;
    renderer.measureFill(true);
    Sudsy_setDrawEveryNthFrame(1);
    double last = threadSeconds();
    host.setFrameWatcher([&] {
        glFinish();
        double now = threadSeconds();
        const engine::Renderer::FrameStats& stats = renderer.lastFrameStats();
        // A transition's frames draw two scenes: counted apart, under the screen they lead to.
        bool moving = dynamic_cast<engine::TransitionScene*>(engine::Director::shared().runningScene()) != nullptr;
        frames.push_back({std::string(moving ? "to-" : "") + Sudsy_runningScreen(),
                          static_cast<double>(stats.pixels + stats.layerPixels + stats.offscreenPixels), now - last,
                          stats.copiesMade});
        if (std::getenv("SUDSY_FRAME_LOG"))
            std::fprintf(stderr, "frame %zu %s window %.3f layer %.3f offscreen %.3f draws %u\n", frames.size() - 1,
                         frames.back().screen.c_str(), stats.pixels / (double(w) * h),
                         stats.layerPixels / (double(w) * h), stats.offscreenPixels / (double(w) * h), stats.drawCalls);
        engine::ScreenChange::mark();
        renderer.drawNextFrameWhole();
        if (moving) {
            if (mark) mark();  // the next screen's span starts after its transition
        } else {
            std::string screen = Sudsy_runningScreen();
            if (visits.empty() || visits.back().screen != screen) visits.push_back({screen});
            Visit& v = visits.back();
            v.residentMiB = std::max(v.residentMiB, statusMiB("VmRSS:"));
            if (read) {
                long held = 0, frame = 0, span = 0;
                read(&held, &frame, &span);
                v.held = std::max(v.held, held);
                v.sampled = span;
                v.frameSampled = std::max(v.frameSampled, frame);
            }
        }
        last = threadSeconds();
    });
    if (!play(host, soakScript("to-selection.txt"), w, h) || !play(host, soakScript("one-baby.txt"), w, h)) return 1;
    host.setFrameWatcher(nullptr);
    // Screens in the order first seen; each one's frames after its first.
    std::vector<std::string> order;
    for (const Frame& f : frames)
        if (std::find(order.begin(), order.end(), f.screen) == order.end()) order.push_back(f.screen);
    double area = static_cast<double>(w) * h;
    for (const std::string& screen : order) {
        std::vector<double> pixels, cpu;
        unsigned copies = 0;
        size_t worstAt = 0, seen = 0;
        double worst = -1;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].screen != screen || seen++ == 0) continue;
            pixels.push_back(frames[i].pixels);
            cpu.push_back(frames[i].cpu);
            copies += frames[i].copies;
            if (frames[i].pixels > worst) worst = frames[i].pixels, worstAt = i;
        }
        if (pixels.empty() || screen.empty()) continue;
        auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        double mp = median(pixels), mc = median(cpu);
        double wc = *std::max_element(cpu.begin(), cpu.end());
        std::printf(
            "screen %s frames %zu fill-median %.3f fill-worst %.3f worst-frame %zu cpu-median-ms %.3f "
            "cpu-worst-ms %.3f copies-after-first %u\n",
            screen.c_str(), pixels.size(), mp / area, worst / area, worstAt, mc * 1e3, wc * 1e3, copies);
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    for (const Visit& v : visits) {
        std::printf("visit %s held-mib %.2f sampled-mib %.2f frame-sampled-mib %.2f resident-mib %.1f\n",
                    v.screen.c_str(), v.held / kMiB, v.sampled / kMiB, v.frameSampled / kMiB, v.residentMiB);
    }
    std::printf("copy-mib %.2f\n", renderer.copyBytes() / kMiB);
    std::printf("peak-resident-mib %.1f\n", statusMiB("VmHWM:"));
    std::fflush(stdout);
    std::_Exit(0);
}

void writeDump(const std::vector<engine::Renderer::CapturedQuad>& quads, int w, int h, const char* path) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return;
    std::fprintf(f, "frame %d %d\n", w, h);
    for (const auto& q : quads) {
        // File names may hold blanks; the dump is split at blanks.
        std::string file = q.texture.empty() ? "-" : q.texture;
        for (size_t at = 0; (at = file.find(' ', at)) != std::string::npos;)
            file.replace(at, 1, "%20");
        std::fprintf(f, "quad %s %u %u", file.c_str(), q.blend.src, q.blend.dst);
        for (const auto& v : q.corners)
            std::fprintf(f, " %.3f %.3f %.5f %.5f %u %u %u %u", v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a);
        std::fprintf(f, "\n");
    }
    std::fclose(f);
}

// Pages the process has touched for the first time so far (each costs a trip into the kernel).
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

int firstFrame(int w, int h) {
    long f0 = pageFaults();
    double t0 = wallSeconds();
    Sudsy_prefetchFirstScreen(w, h);
    Sudsy_makeHeadlessContext(w, h);
    double t1 = wallSeconds();
    long f1 = pageFaults();
    Sudsy_onLoad(nullptr);
    Sudsy_surfaceCreated(w, h);
    double t2 = wallSeconds();
    long f2 = pageFaults();
    drawnFrame();
    double t3 = wallSeconds();
    long f3 = pageFaults();
    if (std::getenv("SUDSY_FRAME_PHASES"))
        std::fprintf(stderr,
                     "main at %.1f ms (monotonic clock), context %.1f ms, start %.1f ms, first frame %.1f ms; page "
                     "faults before %ld, context %ld, start %ld, first frame %ld\n",
                     t0 * 1e3, (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t3 - t2) * 1e3, f0, f1 - f0, f2 - f1, f3 - f2);
    std::printf("first-frame\n");
    // After the line the time is read at: what the start took from the kept files.
    engine::Renderer* renderer = engine::Director::shared().renderer();
    std::printf("programs-from-cache %u\n", renderer ? renderer->programsFromCache() : 0);
    std::printf("pictures-from-kept %zu\n", engine::TextureCache::shared().prefetchedFromKept());
    std::fflush(stdout);
    // Then on as a game goes on, so that a later run finds what this one keeps: a second of
    // frames, the game's shutdown, and the driver's, which finishes writing its own shader cache.
    for (int i = 0; i < 60; ++i)
        drawnFrame();
    EGLDisplay display = eglGetCurrentDisplay();
    Sudsy_shutdown();
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
    std::_Exit(0);
}

}  // namespace

// The process's malloc and its kin, counted, over glibc's own.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* malloc(std::size_t size) {
    if (counting) ++processAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (counting) ++processAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (counting) ++processAllocations;
    return __libc_realloc(p, size);
}
// The aligned kinds too: Mesa takes some of its memory so.
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* memalign(std::size_t alignment, std::size_t size) {
    if (counting) ++processAllocations;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    if (counting) ++processAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    if (counting) ++processAllocations;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    int w = 640, h = 960, frames = 30;
    const char* dump = nullptr;
    std::string out = "frame-out";
    bool first = false, sceneChange = false, idleMenu = false, alwaysDraw = false, whole = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--dump" && i + 1 < argc) {
            dump = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--first-frame") {
            first = true;
        } else if (a == "--scene-change") {
            sceneChange = true;
        } else if (a == "--play-through") {
            whole = true;
        } else if (a == "--idle-menu") {
            idleMenu = true;
        } else if (a == "--always-draw") {
            alwaysDraw = true;
        } else if (a == "--no-finish") {
            finishFrames = false;
        } else {
            std::fprintf(stderr,
                         "usage: sudsy-frame [--size WxH] [--frames N] [--dump FILE] [--out DIR] "
                         "[--no-finish] [--first-frame|--scene-change|--play-through|--idle-menu [--always-draw]]\n");
            return 2;
        }
    }
    if (first) return firstFrame(w, h);

    HostOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.outDir = out;
    options.restartAnswer = true;
    HeadlessHost host(options, Script{});
    if (!host.start()) return 1;
    engine::Renderer* renderer = engine::Director::shared().renderer();
    if (!renderer) {
        std::fprintf(stderr, "sudsy-frame: no renderer\n");
        return 1;
    }

    // For figures of the frame drawn one quad by one, as before the still layer.
    if (std::getenv("SUDSY_NO_STILL_LAYER")) renderer->setStillLayer(false);

    if (whole) return playThrough(host, *renderer, w, h);

    if (sceneChange) {
        // A whole round first (the soak run's), so the face spa's pictures are in the cache.
        if (!play(host, soakScript("to-selection.txt"), w, h) || !play(host, soakScript("one-baby.txt"), w, h) ||
            !play(host, kToSpaButton, w, h))
            return 1;
        Sudsy_setDrawEveryNthFrame(1);
        for (int i = 0; i < 10; ++i)
            drawnFrame();
        // The forward button is tapped; the frame that builds the face spa is the slowest after it.
        // Under callgrind (--instr-atstart=no) only these frames run instrumented.
        CALLGRIND_START_INSTRUMENTATION;
        Sudsy_touchDown(563.0f * w / 640, h - 787.0f * h / 960);
        drawnFrame();
        Sudsy_touchUp(563.0f * w / 640, h - 787.0f * h / 960);
        double worst = 0;
        for (int i = 0; i < 5; ++i) {
            double t0 = threadSeconds();
            drawnFrame();
            worst = std::max(worst, threadSeconds() - t0);
        }
        std::printf("screen %s\n", Sudsy_runningScreen());
        std::printf("scene-change-cpu-ms %.3f\n", worst * 1e3);
        std::fflush(stdout);
        std::_Exit(0);
    }

    if (idleMenu) {
        // The menu's entrance is over; its buttons pulse once a second. --always-draw draws
        // every frame whole, as before frames were drawn only where something changed.
        if (!play(host, kToMenu, w, h)) return 1;
        Sudsy_setDrawEveryNthFrame(1);
        CALLGRIND_START_INSTRUMENTATION;
        double c0 = threadSeconds();
        int drawn = measuredMenuFrames(frames, alwaysDraw);
        double c1 = threadSeconds();
        std::printf("screen %s\n", Sudsy_runningScreen());
        std::printf("frames %d\n", frames);
        std::printf("drawn-frames %d\n", drawn);
        std::printf("cpu-ms %.4f\n", (c1 - c0) * 1e3 / frames);
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (!play(host, kToShower, w, h)) return 1;
    // The water starts 2 s after the tap; its busiest moment is 2.6 s later. Every frame is drawn
    // for the 0.6 s before, as in play, so every picture is on the GPU by then and the still ones
    // have their copies at the drawn size.
    Script wait;
    std::string error;
    wait.parse("wait 4.0\n", error);
    host.play(wait);
    Sudsy_setDrawEveryNthFrame(1);
    for (int i = 0; i < 36; ++i)
        drawnFrame();

    std::vector<engine::Renderer::CapturedQuad> quads;
    quads.reserve(8192);
    renderer->captureFrame(&quads);
    drawnFrame();
    engine::Scene* scene = engine::Director::shared().runningScene();
    int particles = scene ? particlesOf(*scene) : 0;
    if (dump) writeDump(quads, w, h, dump);

    // The share of the window a frame drawn whole covers with quads (1.0: every pixel once).
    renderer->measureFill(true);
    engine::ScreenChange::mark();
    renderer->drawNextFrameWhole();
    drawnFrame();
    double overdraw = static_cast<double>(renderer->lastFrameStats().pixels) / (static_cast<double>(w) * h);
    renderer->measureFill(false);
    uint64_t layerPixels = 0;
    unsigned copiesMade = 0;
    counting = true;
    // Under callgrind (--instr-atstart=no) only the measured frames run instrumented.
    CALLGRIND_START_INSTRUMENTATION;
    double c0 = threadSeconds(), w0 = wallSeconds();
    measuredFrames(frames);
    double c1 = threadSeconds(), w1 = wallSeconds();
    counting = false;
    layerPixels = renderer->lastFrameStats().layerPixels;
    copiesMade = renderer->lastFrameStats().copiesMade;

    std::printf("screen %s\n", Sudsy_runningScreen());
    std::printf("quads %zu\n", quads.size());
    std::printf("particles %d\n", particles);
    std::printf("engine-draw-calls %u\n", renderer->lastFrameStats().drawCalls);
    std::printf("vertices %u\n", renderer->lastFrameStats().vertices);
    std::printf("from-copies %u\n", renderer->lastFrameStats().fromCopies);
    std::printf("from-layer %u\n", renderer->lastFrameStats().fromLayer);
    std::printf("layer-pixels-per-frame %.0f\n", static_cast<double>(layerPixels) / frames);
    std::printf("copies-made %u\n", copiesMade);
    std::printf("overdraw %.3f\n", overdraw);
    std::printf("frames %d\n", frames);
    std::printf("cpu-ms %.4f\n", (c1 - c0) * 1e3 / frames);
    std::printf("wall-ms %.4f\n", (w1 - w0) * 1e3 / frames);
    std::printf("allocs-per-frame %.2f\n", static_cast<double>(allocations) / frames);
    std::printf("process-allocs-per-frame %.2f\n", static_cast<double>(processAllocations) / frames);
    std::fflush(stdout);
    // Skips the game's shutdown: the figures are out, and the measured process ends here.
    std::_Exit(0);
}

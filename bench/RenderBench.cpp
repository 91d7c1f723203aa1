// Frame cost of a scene shaped like the bath's shower: a full-window backdrop, the baby and the
// buttons as 29 more sprites, and 19 running water emitters of 150 particles under the shower.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/app/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// Counts C++ heap allocations, so the benchmark shows whether a steady frame allocates.
namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// Replacing the global pair is legal; GCC cannot see that the delete below pairs with this new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60;

RefPtr<Texture> picture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    return Texture::createWithPixels(w, h, std::move(pixels));
}

// The director, a headless window and the shower scene, warmed up until the emitters are full.
class ShowerScene {
  public:
    ShowerScene() {
        Director::reset();
        GLView::shared().setFrameSize({kWidth, kHeight});
        Director::shared().setOpenGLView(&GLView::shared());
        context_ = HeadlessGLContext::create(kWidth, kHeight);
        if (!context_ || !renderer_.init(context_.get())) return;
        Director::shared().setRenderer(&renderer_);

        auto scene = Scene::create();
        auto backdrop = Sprite::createWithTexture(picture(kWidth, kHeight, 200, 230, 255));
        backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(backdrop);
        // The baby's parts and the buttons: seven pictures, four sprites each.
        for (int t = 0; t < 7; ++t) {
            auto texture = picture(96, 96, static_cast<uint8_t>(30 * t), 120, 80);
            for (int i = 0; i < 4; ++i) {
                auto part = Sprite::createWithTexture(texture);
                part->setPosition(80.0f + 70 * t, 200.0f + 150 * i);
                scene->addChild(part, 3);
            }
        }
        auto shower = Sprite::createWithTexture(picture(300, 260, 180, 180, 190));
        shower->setPosition(500, 500);
        scene->addChild(shower, 8);
        auto drop = picture(16, 16, 150, 200, 255);
        for (int i = 0; i < 19; ++i) {
            auto water = ParticleSystem::create(150);
            water->setTexture(drop);
            water->setDuration(ParticleSystem::kDurationInfinity);
            water->setGravity({0, -77});
            water->setAngle(-120.0f - i);
            water->setAngleVariance(5);
            water->setSpeed(200);
            water->setSpeedVariance(5);
            water->setLife(1.2f);
            water->setLifeVariance(0.2f);
            water->setStartSize(14);
            water->setEndSize(7);
            water->setEmissionRate(150 / 1.2f);
            water->setBlendAdditive(true);
            water->setBlendFunc(BlendFunc::premultiplied());
            water->setPosition(300.0f - 2 * i, 220.0f - 5 * i);
            shower->addChild(water, 9);
        }
        Director::shared().runWithScene(scene);
        for (int i = 0; i < 180; ++i)
            Director::shared().mainLoop(kFrame);
        ready_ = true;
    }
    ~ShowerScene() { Director::reset(); }

    bool ready() const { return ready_; }
    Renderer& renderer() { return renderer_; }

  private:
    std::unique_ptr<HeadlessGLContext> context_;
    Renderer renderer_;
    bool ready_ = false;
};

void report(benchmark::State& state, Renderer& renderer, uint64_t allocationsBefore) {
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["quads"] = renderer.lastFrameStats().quads;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
}

// Update (actions, timers, particles) + visit + draw submission, as the CPU sees it.
void BM_ShowerFrame(benchmark::State& state) {
    ShowerScene shower;
    if (!shower.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    uint64_t before = allocations.load();
    for (auto _ : state)
        Director::shared().mainLoop(kFrame);
    report(state, shower.renderer(), before);
}
BENCHMARK(BM_ShowerFrame)->Unit(benchmark::kMicrosecond);

// Update only (no drawing): what the frame costs before the renderer and GL see it.
void BM_ShowerUpdateOnly(benchmark::State& state) {
    ShowerScene shower;
    if (!shower.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director::shared().setDrawEveryNthFrame(0);
    uint64_t before = allocations.load();
    for (auto _ : state)
        Director::shared().mainLoop(kFrame);
    report(state, shower.renderer(), before);
}
BENCHMARK(BM_ShowerUpdateOnly)->Unit(benchmark::kMicrosecond);

// The same, waiting for the software rasteriser to finish each frame (reads the frame back).
void BM_ShowerFrameFinished(benchmark::State& state) {
    ShowerScene shower;
    if (!shower.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    uint64_t before = allocations.load();
    for (auto _ : state) {
        Director::shared().mainLoop(kFrame);
        benchmark::DoNotOptimize(shower.renderer().readPixels());
    }
    report(state, shower.renderer(), before);
}
BENCHMARK(BM_ShowerFrameFinished)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

// The address sanitizer holds freed memory back on purpose: resident memory says nothing there
// (that build checks for leaks at exit instead).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// A host with no window that draws every frame (a JVM host, the headless runner's monkey) must
// not grow: nothing presents its frames, so the context's swap is all that hands them to the
// driver. Unflushed, llvmpipe keeps queuing them (here 194 MiB more after 3,600 frames than after 600).
TEST(HeadlessGLContextTest, DrawingEveryFrameKeepsResidentMemoryFlat) {
    HeadlessRenderer gl(640, 960);
    ASSERT_TRUE(gl.ok());
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Texture> picture = solidTexture(256, 256, Pixel{40, 120, 200, 255});
    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
    scene->addChild(sprite);
    RefPtr<ParticleSystem> water = ParticleSystem::create(400);
    water->setTexture(solidTexture(8, 8, Pixel{255, 255, 255, 200}));
    water->setDuration(ParticleSystem::kDurationInfinity);
    water->setEmissionRate(300);
    water->setLife(1);
    water->setSpeed(200);
    water->setAngleVariance(180);
    water->setStartSize(12);
    water->setRandomSeed(7);
    water->setPosition(320, 480);
    scene->addChild(water);
    Director::shared().runWithScene(scene);

    auto play = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            sprite->setPosition(static_cast<float>(100 + i % 400), static_cast<float>(200 + i % 500));
            Director::shared().mainLoop(1.0f / 60);
            ASSERT_TRUE(Director::shared().lastFrameDrawn()) << "frame " << i;
        }
    };
    play(0, 600);
    double early = residentMiB();
    play(600, 3600);
    double late = residentMiB();
    if (!kJudgeMemory) GTEST_SKIP() << "resident memory under the address sanitizer";
    EXPECT_LT(late - early, 4.0) << "resident " << early << " MiB after 600 frames, " << late << " after 3,600";
}

}  // namespace

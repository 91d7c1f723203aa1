/*
 * Steps particle emitters through the director frame by frame and checks what comes out: particle
 * counts, lit pixels, draw statistics or captured quads. The fixture puts an empty scene on a
 * headless screen, and each test hangs its emitters in that scene. stillEmitter gives a plain
 * emitter that a test then adjusts, frames moves time on, and the pixels are read after gl.draw.
 * Tests that loop over cases take their nodes out after each pass, so that one case does not light
 * or count in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessRenderer.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

constexpr int kW = 240;
constexpr int kH = 320;
// A fixed step, so 60 frames are one second of emission however fast the machine runs.
constexpr float kFrame = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        // Run before a test adds its emitter, so the frames a test counts begin with the scene
        // already set up.
        frames(1);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::shared().mainLoop(kFrame);
    }
    // An emitter of still, long-lived white squares.
    static RefPtr<ParticleSystem> stillEmitter(int total, float rate, float size) {
        auto p = ParticleSystem::create(total);
        p->setTexture(solidTexture(4, 4, {255, 255, 255, 255}));
        p->setEmissionRate(rate);
        // Longer than the longest counted run (360 frames, 6 s), so no particle dies and the count
        // equals the number let go. Tests about ageing set their own life.
        p->setLife(100);
        p->setStartSize(size);
        p->setRandomSeed(7);
        return p;
    }
    // Centre of the lit pixels of the last frame.
    Point litCentre() {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Over the black window a white particle gives red 255, so 128 splits lit from
                // unlit, and a half-covered edge pixel falls near the limit.
                if (gl.pixel(x, y).r > 128) {
                    // Half a pixel is added because a pixel's centre counts, not its corner: a
                    // square over pixels 118 to 121 averages to 120.
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
            }
        }
        // With nothing lit, x is NaN, which fails every EXPECT_NEAR, so a missing particle cannot
        // pass as one at some default place.
        return n ? Point{static_cast<float>(sx / n), static_cast<float>(sy / n)}
                 : Point{std::numeric_limits<float>::quiet_NaN(), 0};
    }

    // Declared before the scene, so it is destroyed after it: members go in reverse order.
    HeadlessRenderer gl{kW, kH};
    RefPtr<Scene> scene;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDuration) {
    struct Case {
        float rate;
        float duration;
        int total;
        int frames;
        int expected;
    };
    // A part of a particle is not let go: 125/s for half a second is 62.5, so 62. The duration
    // cuts inside a frame: 1024/s for 0.5078125 s is 520, where 31 whole frames would give 529. At
    // 200/s for 2 s, 400 would be due, but the total of 150 holds them back.
    const Case cases[] = {
        {10, ParticleSystem::kDurationInfinity, 1000, 60, 10},
        {125, ParticleSystem::kDurationInfinity, 1000, 60, 125},
        {125, ParticleSystem::kDurationInfinity, 1000, 30, 62},
        {60, 0.5f, 1000, 120, 30},
        {1024, 0.5078125f, 1000, 60, 520},  // the duration ends inside a frame
        {125, 4, 1000, 360, 500},
        {200, ParticleSystem::kDurationInfinity, 150, 120, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.duration << " s, " << c.frames << " frames");
        auto p = stillEmitter(c.total, c.rate, 2);
        p->setDuration(c.duration);
        scene->addChild(p);
        frames(c.frames);
        EXPECT_EQ(p->particleCount(), c.expected);
        // Each finite duration is over well before its case's last frame, so those emitters must
        // have stopped by now.
        EXPECT_EQ(p->isActive(), c.duration == ParticleSystem::kDurationInfinity);
        scene->removeChild(p);
    }
}

TEST_F(ParticleSystemTest, RemovesItselfOnceItsDurationAndItsLastParticleAreOver) {
    const float duration = 0.5f, life = 0.5f, lifeVariance = 0.25f;
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        auto holder = Node::create();
        scene->addChild(holder);
        {
            auto p = stillEmitter(1000, 50, 2);
            p->setDuration(duration);
            p->setLife(life);
            p->setLifeVariance(lifeVariance);
            p->setAutoRemoveOnFinish(autoRemove);
            holder->addChild(p);
        }  // only the tree holds it now, so removing itself also destroys it
        int frame = 0;
        // The limit of 300 frames is 5 s, far past the latest end of 1.25 s; the emitter that
        // stays runs right up to it.
        while (!holder->children().empty() && frame < 300)
            frames(1), ++frame;
        if (autoRemove) {
            float gone = frame * kFrame;
            // The last particles leave near 0.5 s and live 0.25 to 0.75 s, so the end falls
            // between 0.75 and 1.25 s, with two frames of slack for stepping.
            EXPECT_GT(gone, duration + life - lifeVariance);
            EXPECT_LE(gone, duration + life + lifeVariance + 2 * kFrame);
        } else {
            EXPECT_EQ(frame, 300);
            EXPECT_EQ(static_cast<ParticleSystem*>(holder->children()[0].get())->particleCount(), 0);
        }
        scene->removeChild(holder);
    }
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereLetGoWhenTheEmitterMoves) {
    for (bool moveParent : {false, true}) {
        SCOPED_TRACE(moveParent ? "its parent moves" : "it moves");
        auto parent = Node::create();
        scene->addChild(parent);
        // At 600/s ten are due in one frame, so all five are out before the emitter moves.
        auto p = stillEmitter(5, 600, 6);
        p->setPosition(60, 100);
        parent->addChild(p);
        frames(1);
        // Stopped here so that no new particle appears at the emitter's new place and lights the
        // pixel that must stay dark.
        p->stopSystem();
        gl.draw();
        EXPECT_EQ(gl.pixel(60, 100).r, 255);
        // Both ways put the emitter at 160, 100 on the screen: 60 + 100 through the parent, or 160
        // set directly.
        if (moveParent)
            parent->setPosition(100, 0);
        else
            p->setPosition(160, 100);
        frames(1);
        gl.draw();
        EXPECT_EQ(gl.pixel(60, 100).r, 255) << "still where it was let go";
        EXPECT_EQ(gl.pixel(160, 100).r, 0) << "not at the emitter";
        scene->removeChild(parent);
    }
}

TEST_F(ParticleSystemTest, SpeedAngleAndGravityMoveAParticle) {
    struct Case {
        const char* name;
        float angle, speed;
        Point gravity;
        Point after1s;  // from the emission point, one step per frame
    };
    // Falling expects 30.5 points, not the 30 of the smooth formula: speed grows by 1 each frame
    // before the move, so the sum is (1 + 2 + ... + 60) / 60. Down and left has speed 60 times
    // root two, which is 60 along each axis.
    const Case cases[] = {
        {"along x", 0, 60, {0, 0}, {60, 0}},
        {"straight up", 90, 60, {0, 0}, {0, 60}},
        {"down and left", -135, 60 * std::sqrt(2.0f), {0, 0}, {-60, -60}},
        {"falling", 0, 0, {0, -60}, {0, -60.0f * 61 / 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = stillEmitter(1, 60, 4);
        p->setAngle(c.angle);
        p->setSpeed(c.speed);
        p->setGravity(c.gravity);
        p->setPosition(120, 160);
        scene->addChild(p);
        frames(60);
        gl.draw();
        Point centre = litCentre();
        EXPECT_NEAR(centre.x, 120 + c.after1s.x, 1);
        EXPECT_NEAR(centre.y, 160 + c.after1s.y, 1);
        scene->removeChild(p);
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheParticlesLife) {
    auto p = stillEmitter(1, 60, 20);
    p->setLife(1);
    p->setStartColor({1, 0, 0, 1});
    p->setEndColor({0, 0, 1, 0});
    p->setEndSize(0);
    p->setPosition(120, 160);
    scene->addChild(p);
    frames(30);  // half its life
    // At half life the colour is (0.5, 0, 0.5) with alpha 0.5; premultiplied, red and blue are
    // 0.25 of 255, about 64.
    gl.draw();
    // Half red, half blue, half transparent, premultiplied over black; ten points across.
    EXPECT_TRUE(gl.pixel(120, 160).near({64, 0, 64, 255}, 3)) << gl.pixel(120, 160);
    EXPECT_EQ(gl.pixel(124, 160).a, 255);
    // The size is halfway from 20 to 0, so the square reaches from 115 to 125 and this pixel lies
    // outside it.
    EXPECT_EQ(gl.pixel(126, 160), (Pixel{0, 0, 0, 255}));
}

TEST_F(ParticleSystemTest, ConsecutiveEmittersWithOneTextureAndBlendDrawInOneCall) {
    auto texture = solidTexture(4, 4, {255, 255, 255, 255});
    for (int i = 0; i < 3; ++i) {
        auto p = stillEmitter(20, 1200, 3);
        // One texture object replaces the one stillEmitter set for each emitter, as a batch needs
        // the same texture throughout.
        p->setTexture(texture);
        p->setBlendAdditive(true);
        p->setBlendFunc(BlendFunc::premultiplied());  // set after the flag, so it is what counts
        p->setPosition(40.0f + i * 50, 100);
        scene->addChild(p);
    }
    frames(1);
    // Still points draw the same frame again; drawn whole, it shows how they batch.
    gl.renderer().drawNextFrameWhole();
    frames(1);
    EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, 1u);
    // Three emitters of 20, each filled in the first frame by 1200/s.
    EXPECT_EQ(gl.renderer().lastFrameStats().quads, 60u);
}

TEST_F(ParticleSystemTest, UnderAnUnevenScaleEachParticleIsTheRectangleOfThatScale) {
    // A white picture whose edges are not clear: sampled past them it would light the rest of the
    // particle's square. A square scale, one wider than tall, one taller than wide. The particle
    // rises: in the world by its rise in the emitter's space times the scale up, which the square
    // case measures.
    struct Case {
        float scaleX, scaleY;
    };
    // Negative means not yet measured. The first case, scale 2 by 2, fills it in, and the two
    // uneven cases are held to it.
    float rise = -1;
    for (Case c : {Case{2, 2}, Case{1.6875f, 2}, Case{3, 1.25f}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scaleX << " x " << c.scaleY);
        auto parent = Node::create();
        parent->setScaleX(c.scaleX);
        parent->setScaleY(c.scaleY);
        scene->addChild(parent);
        auto p = stillEmitter(1, 600, 8);
        p->setAngle(90);
        p->setSpeed(60);
        // Divided by the scale so that the emitter lands at 120, 120 on the screen in each case.
        p->setPosition(120 / c.scaleX, 120 / c.scaleY);
        parent->addChild(p);
        frames(20);
        std::vector<Renderer::CapturedQuad> captured;
        gl.renderer().captureFrame(&captured);
        gl.draw();
        // The vector lives for one pass of the loop, so the renderer must let go of its pointer
        // before the pass ends.
        gl.renderer().captureFrame(nullptr);

        int minX = kW, minY = kH, maxX = -1, maxY = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (gl.pixel(x, y).r <= 128) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        if (rise < 0) {
            rise = ((minY + maxY + 1) / 2.0f - 120) / c.scaleY;
            ASSERT_GT(rise, 5) << "the particle rises";
        }
        float w = 8 * c.scaleX, h = 8 * c.scaleY;
        float centreY = 120 + rise * c.scaleY;
        EXPECT_NEAR(maxX - minX + 1, w, 1);
        EXPECT_NEAR(maxY - minY + 1, h, 1);
        EXPECT_NEAR((minX + maxX + 1) / 2.0f, 120, 1);
        EXPECT_NEAR((minY + maxY + 1) / 2.0f, centreY, 1);
        // One pixel wider on each side, for edges that fall between pixels, as with a width of 8 *
        // 1.6875 = 13.5.
        Rect near(120 - w / 2 - 1, centreY - h / 2 - 1, w + 2, h + 2);
        int haze = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                haze += gl.pixel(x, y).r > 0 && !near.containsPoint({x + 0.5f, y + 0.5f});
        }
        EXPECT_EQ(haze, 0) << "pixels lit outside the rectangle";
        // A frame dump holds the same rectangle.
        ASSERT_EQ(captured.size(), 1u);
        // Corners 0 and 3 are opposite ones, so their difference gives width and height at once.
        EXPECT_NEAR(captured[0].corners[3].x - captured[0].corners[0].x, w, 1e-3);
        EXPECT_NEAR(captured[0].corners[3].y - captured[0].corners[0].y, h, 1e-3);
        scene->removeChild(parent);
    }
}

TEST_F(ParticleSystemTest, PausesWithItsScene) {
    auto p = stillEmitter(1000, 60, 2);
    scene->addChild(p);
    frames(30);
    Director::shared().pushScene(Scene::create());
    // Taken before the count is read, so the change of scene is over and the next 60 frames are
    // fully covered.
    frames(60);
    int covered = p->particleCount();
    frames(60);
    EXPECT_EQ(p->particleCount(), covered);
    // Had it gone on while covered, 90 frames at 60/s would have given about 90. The tolerance of
    // 1 leaves room for one frame's particle around the push.
    EXPECT_NEAR(covered, 30, 1);
}

}  // namespace

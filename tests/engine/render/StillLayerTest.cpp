#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/render/ScreenChange.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;

namespace {

constexpr int kW = 240;
constexpr int kH = 320;

// A picture with detail in every pixel, premultiplied; with `opaque` false its alpha varies too.
RefPtr<Texture> pattern(int w, int h, bool opaque, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int a = opaque ? 255 : 64 + (x * 7 + y * 3 + seed) % 192;
            const int c[3] = {(x * 37 + seed) % 256, (y * 53) % 256, ((x ^ y) * 29 + seed) % 256};
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(c[k] * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return Texture::createWithPixels(w, h, std::move(px));
}

// A small screen: a scaled backdrop, a still picture, one that moves every frame, a still one
// over the moving one's path and one far from it, a faded one on top.
class StillLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        Director::shared().mainLoop(1.0f / 60);
        gl.renderer().setClearColor(0.1f, 0.2f, 0.3f, 1);
        backdrop = add(pattern(100, 130, true, 0), {0, 0}, 2.4f, 255);
        still = add(pattern(60, 50, false, 5), {30.5f, 180.25f}, 1.7f, 255);
        moving = add(pattern(30, 30, false, 9), {20, 40}, 1.3f, 255);
        over = add(pattern(50, 40, false, 13), {40, 50}, 1.5f, 255);
        apart = add(pattern(40, 30, false, 17), {150, 260}, 1.25f, 255);
        faded = add(pattern(70, 60, false, 21), {130.3f, 20.6f}, 1.6f, 180);
    }
    RefPtr<Sprite> add(RefPtr<Texture> texture, Point at, float scale, uint8_t opacity) {
        auto s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(at);
        s->setScale(scale);
        s->setOpacity(opacity);
        scene->addChild(s);
        return s;
    }
    std::vector<Pixel> frame() {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixels.push_back(gl.pixel(x, y));
        return pixels;
    }
    // Plays `frames` frames: the moving picture steps each frame, the still one changes once.
    std::vector<std::vector<Pixel>> play(int frames, int changeAt) {
        std::vector<std::vector<Pixel>> shots;
        for (int n = 0; n < frames; ++n) {
            moving->setPosition(20 + 3.5f * static_cast<float>(n), 40 + 2.25f * static_cast<float>(n));
            if (n == changeAt) still->setOpacity(140);
            ScreenChange::mark();
            gl.draw();
            shots.push_back(frame());
        }
        return shots;
    }
    void rewind() {
        moving->setPosition(20, 40);
        still->setOpacity(255);
    }
    static int differing(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += !(a[i] == b[i]);
        return n;
    }

    HeadlessRenderer gl{kW, kH};
    RefPtr<Scene> scene;
    RefPtr<Sprite> backdrop, still, moving, over, apart, faded;
};

TEST_F(StillLayerTest, TheLayerDrawsThePixelsOfThePicturesDrawnOneByOne) {
    // Fewer frames than a picture takes to get a copy, so one by one means drawn as it is.
    constexpr int kFrames = 12, kChange = 6;
    gl.renderer().setStillLayer(false);
    std::vector<std::vector<Pixel>> oneByOne = play(kFrames, kChange);
    rewind();
    gl.renderer().setStillLayer(true);
    gl.renderer().sceneStarted();
    std::vector<std::vector<Pixel>> layered = play(kFrames, kChange);
    for (int n = 0; n < kFrames; ++n)
        EXPECT_EQ(differing(layered[n], oneByOne[n]), 0) << "frame " << n;

    // Steady, the still pictures go through the layer: the backdrop, the still one and the one
    // far from the moving one (moved under it), but not the one the moving one passes under.
    moving->setPosition(60, 68);
    ScreenChange::mark();
    gl.draw();
    const StillLayer& layer = gl.renderer().stillLayer();
    EXPECT_TRUE(layer.holds(backdrop->texture()));
    EXPECT_TRUE(layer.holds(apart->texture()));
    EXPECT_TRUE(layer.holds(faded->texture()));
    EXPECT_FALSE(layer.holds(moving->texture()));
    EXPECT_FALSE(layer.holds(over->texture()));
    EXPECT_EQ(gl.renderer().lastFrameStats().copiesMade, 0u);

    // A lost context takes the layer's picture: it is made again, with the same pixels.
    std::vector<Pixel> before = frame();
    gl.loseContext();
    ScreenChange::mark();
    gl.draw();
    EXPECT_EQ(differing(frame(), before), 0) << "after the context came back";
}

TEST_F(StillLayerTest, AChangeToOneStillPictureRedrawsTheLayerWhereItIsAndOnlyThere) {
    gl.renderer().measureFill(true);
    gl.renderer().sceneStarted();
    for (int n = 0; n < 3; ++n) {
        ScreenChange::mark();
        gl.renderer().drawNextFrameWhole();
        gl.draw();
    }
    EXPECT_EQ(gl.renderer().lastFrameStats().layerPixels, 0u) << "nothing changed";
    EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, 1u) << "the layer alone";

    // Faded: drawn live at once (the layer no longer shows it), then back in the layer the frame
    // after it stayed so; each time the layer is drawn again over its box only.
    still->setOpacity(140);
    const double box = 60 * 1.7 * 50 * 1.7;
    for (int n = 0; n < 3; ++n) {
        ScreenChange::mark();
        gl.renderer().drawNextFrameWhole();
        gl.draw();
        const Renderer::FrameStats& stats = gl.renderer().lastFrameStats();
        SCOPED_TRACE(n);
        if (n < 2) {
            EXPECT_GT(stats.layerPixels, box * 0.9);
            // Its box and a pixel around it, through the backdrop, itself and a sliver of another.
            EXPECT_LT(stats.layerPixels, 2.3 * box);
        } else {
            EXPECT_EQ(stats.layerPixels, 0u);
        }
    }
    EXPECT_TRUE(gl.renderer().stillLayer().holds(still->texture()));
    EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, 1u) << "all of it in the layer again";
}

}  // namespace

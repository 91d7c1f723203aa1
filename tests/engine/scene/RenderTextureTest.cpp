/*
 * Draws sprites into off-screen pictures and checks the result three ways: by reading the picture
 * back, by loading the file it was saved to, and by showing it in the window. Drawing into a
 * picture happens between begin or beginWithClear and end, and readPixels or saveToFile follows
 * once it is closed. The fixture supplies a headless window, a running scene and a temporary
 * directory as the writable path. Pictures hold colour already multiplied by alpha, which explains
 * many of the expected values.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

constexpr int kW = 240;
constexpr int kH = 320;
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kClear{0, 0, 0, 0};

// A pixel of a picture read from a render texture (rows from the top), at x, y from the bottom-left.
Pixel at(const std::vector<uint8_t>& pixels, int width, int height, int x, int y) {
    // Rows are stored top first, so y is flipped: in a 20 by 20 picture (5, 5) lies in row 14, at
    // byte (14 * 20 + 5) * 4 = 1140.
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    // A short or empty buffer gives a pixel that equals no real colour, so the comparison fails
    // without reading past the end.
    if (i + 3 >= pixels.size()) return {-1, -1, -1, -1};
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

RefPtr<Sprite> square(Pixel colour, int size, Point bottomLeft) {
    auto s = Sprite::createWithTexture(solidTexture(size, size, colour));
    // With the anchor in the corner, a square of size 10 at (80, 80) covers 80 to 90 on both axes.
    s->setAnchorPoint({0, 0});
    s->setPosition(bottomLeft);
    return s;
}

class RenderTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        Director::shared().mainLoop(1.0f / 60);
        FileUtils::setWritablePath(dir.dir());
    }
    // The path is set by a static call and outlives the fixture, so it must not go on naming this
    // test's temporary directory.
    void TearDown() override { FileUtils::setWritablePath(""); }

    HeadlessRenderer gl{kW, kH};
    testing_support::TempDir dir{"render-texture"};
    RefPtr<Scene> scene;
};

TEST_F(RenderTextureTest, SavesThePictureAsPngWithOrWithoutAlpha) {
    auto canvas = RenderTexture::create(40, 30);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->visitInto(square(kRed, 20, {0, 0}));
    // Half-transparent green covers x 20 to 40 and y 10 to 30, which leaves the corner below it,
    // where (30, 2) lies, untouched.
    canvas->visitInto(square({0, 255, 0, 128}, 20, {20, 10}));
    canvas->end();

    struct Case {
        bool withAlpha;
        int bytesPerPixel;
        Pixel halfGreen;  // what the file holds where the half-transparent square is
    };
    // The picture holds the green as (0, 128, 0, 128). Without alpha the file keeps the 128 as it
    // is, which is the look over black; with alpha the colour is divided by alpha again, back to
    // 255.
    for (const Case& c : {Case{false, 3, {0, 128, 0, 255}}, Case{true, 4, {0, 255, 0, 128}}}) {
        SCOPED_TRACE(c.withAlpha ? "with alpha" : "without alpha");
        std::string name = c.withAlpha ? "rgba.png" : "rgb.png";
        ASSERT_TRUE(canvas->saveToFile(name, c.withAlpha));
        SDL_Surface* loaded = IMG_Load((dir.dir() + name).c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->format->BytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(loaded->format->Amask != 0, c.withAlpha);
        EXPECT_EQ(loaded->w, 40);
        EXPECT_EQ(loaded->h, 30);
        auto fileAt = [&](int x, int y) {
            const auto* p =
                static_cast<const uint8_t*>(loaded->pixels) + (29 - y) * loaded->pitch + x * c.bytesPerPixel;
            return Pixel{p[0], p[1], p[2], c.withAlpha ? p[3] : 255};
        };
        EXPECT_EQ(fileAt(5, 5), kRed);
        EXPECT_TRUE(fileAt(30, 20).near(c.halfGreen)) << fileAt(30, 20);
        EXPECT_EQ(fileAt(30, 2), (c.withAlpha ? kClear : Pixel{0, 0, 0, 255})) << "uncovered";
        // The surface is freed by hand. The checks above are EXPECTs, which do not leave the test,
        // so a failed one still gets here.
        SDL_FreeSurface(loaded);
    }
}

TEST_F(RenderTextureTest, NestedTargetsRestoreTheOneBeforeAndDrawRelativeToTheirOwnFrame) {
    auto outer = RenderTexture::create(100, 100);
    auto inner = RenderTexture::create(50, 50);
    // The red square's parent is far away and scaled: drawn into a render texture, that must not matter.
    auto parent = Node::create();
    parent->setPosition(1000, 1000);
    parent->setScale(3);
    // With its parent's transform applied, red would land at 1000 + 3 * 10 = 1030, far outside the
    // picture. Its own position alone puts it at 10 to 20.
    auto red = square(kRed, 10, {10, 10});
    parent->addChild(red);

    outer->beginWithClear(0, 0, 0, 0);
    outer->visitInto(red);
    // Begun while the outer picture is still open: end() has to return to the outer one, not to
    // the window.
    inner->beginWithClear(0, 0, 1, 1);
    inner->visitInto(square(kGreen, 10, {0, 0}));
    inner->end();
    outer->visitInto(square(kBlue, 10, {80, 80}));
    outer->end();
    // This square lies outside the outer picture's 100 by 100, so it shows only if the window's
    // full viewport is restored.
    scene->addChild(square(kGreen, 10, {200, 300}));
    gl.draw();

    auto o = outer->readPixels();
    EXPECT_EQ(at(o, 100, 100, 15, 15), kRed);
    EXPECT_EQ(at(o, 100, 100, 85, 85), kBlue) << "drawing went on into the outer picture";
    EXPECT_EQ(at(o, 100, 100, 5, 5), kClear) << "the inner picture's drawing stays in it";
    auto i = inner->readPixels();
    EXPECT_EQ(at(i, 50, 50, 5, 5), kGreen);
    EXPECT_EQ(at(i, 50, 50, 30, 30), kBlue);
    EXPECT_EQ(at(i, 50, 50, 15, 15), kBlue) << "red went to the outer picture only";
    EXPECT_EQ(gl.pixel(205, 305), kGreen) << "the window's frame and viewport are back";
    EXPECT_EQ(gl.pixel(5, 5), (Pixel{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightAroundItsPosition) {
    auto canvas = RenderTexture::create(40, 40);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->visitInto(square(kBlue, 40, {0, 0}));
    // Reaches from y 20 to 60, and the picture cuts it off at 40. Later squares cover earlier
    // ones, so blue remains only in the lower half, outside the green corner.
    canvas->visitInto(square(kRed, 40, {0, 20}));   // the top half
    canvas->visitInto(square(kGreen, 10, {0, 0}));  // the bottom-left corner
    canvas->end();
    canvas->setPosition(100, 100);
    scene->addChild(canvas);
    gl.draw();
    // The picture is centred on (100, 100) and spans 80 to 120, so window (100, 110) is its (20,
    // 30), in the red half. A picture shown upside down would swap red and blue.
    EXPECT_EQ(gl.pixel(100, 110), kRed);
    EXPECT_EQ(gl.pixel(100, 90), kBlue);
    EXPECT_EQ(gl.pixel(85, 85), kGreen);
    EXPECT_EQ(gl.pixel(78, 100), (Pixel{0, 0, 0, 255})) << "nothing beyond its 40 points";
    EXPECT_EQ(canvas->boundingBox(), Rect(80, 80, 40, 40));
}

TEST_F(RenderTextureTest, AlphaOnlyMaskErasesAlphaAndKeepsColour) {
    const int maskAlphas[] = {0, 64, 128, 255};
    auto canvas = RenderTexture::create(20, 20, true);
    Renderer& r = gl.renderer();
    for (int m : maskAlphas) {
        SCOPED_TRACE(m);
        auto mask = square({255, 255, 255, m}, 10, {0, 0});
        // The result is the picture's own value times one minus the mask's alpha; the mask's
        // colour adds nothing.
        mask->setBlendFunc({BlendFunc::kZero, BlendFunc::kOneMinusSrcAlpha});
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->visitInto(square({0, 255, 0, 200}, 20, {0, 0}));
        // Limits the mask's drawing to the alpha channel. Without it the blend would darken green
        // as well.
        r.setColorMask(false, false, false, true);
        canvas->visitInto(mask);
        // Colour writing must be back on before the next round, whose clear and green square need
        // all four channels.
        r.setColorMask(true, true, true, true);
        canvas->end();
        auto pixels = canvas->readPixels();
        // Rounded to the nearest: a mask alpha of 64 gives 200 * 191 / 255 = 149.8, so 150; 128
        // gives 100 and 255 gives 0. Green stays at 200, its value after multiplication by the
        // square's alpha.
        int alpha = static_cast<int>(200 * (1 - m / 255.0) + 0.5);
        EXPECT_TRUE(at(pixels, 20, 20, 5, 5).near({0, 200, 0, alpha})) << at(pixels, 20, 20, 5, 5);
        EXPECT_EQ(at(pixels, 20, 20, 15, 15), (Pixel{0, 200, 0, 200})) << "outside the mask";
    }
}

TEST_F(RenderTextureTest, ComesBackAfterTheContextIsLost) {
    auto canvas = RenderTexture::create(20, 20);
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->end();
    gl.loseContext();
    ASSERT_TRUE(gl.ok());
    // The same object is used on with no new create() call. The red it was cleared to is gone with
    // the old context, but it can be read and drawn into again.
    auto pixels = canvas->readPixels();
    EXPECT_EQ(at(pixels, 20, 20, 5, 5), kClear) << "a new, transparent picture";
    canvas->begin();
    canvas->visitInto(square(kGreen, 10, {0, 0}));
    canvas->end();
    pixels = canvas->readPixels();
    EXPECT_EQ(at(pixels, 20, 20, 5, 5), kGreen);
    canvas->setPosition(50, 50);
    scene->addChild(canvas);
    gl.draw();
    // Centred on (50, 50), the picture starts at 40, so this is its pixel (5, 5), drawn after the
    // loss.
    EXPECT_EQ(gl.pixel(45, 45), kGreen);
}

TEST_F(RenderTextureTest, WithoutARendererItIsInertAndSavingFails) {
    Director::shared().setRenderer(nullptr);
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the old sink has to be put back before
    // the test returns.
    Log::Sink old = Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto canvas = RenderTexture::create(20, 20);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->visitInto(square(kRed, 10, {0, 0}));
    canvas->end();
    EXPECT_TRUE(canvas->readPixels().empty());
    EXPECT_FALSE(canvas->saveToFile("none.png", false));
    Log::setSink(old);
    // Creating, drawing, reading and saving together log a single line, not one for each call that
    // had no effect.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(FileUtils::fileExists(dir.dir() + "none.png"));
    // The director is shared and outlives this test, so it gets its renderer back.
    Director::shared().setRenderer(&gl.renderer());
}

}  // namespace

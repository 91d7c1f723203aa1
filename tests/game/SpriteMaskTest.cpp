/*
 * Renders a small eraser square over a larger red one through SpriteMask and checks the canvas
 * pixel by pixel. The fixture builds target, eraser and mask node afresh for each test, and at()
 * reads one canvas pixel. A drawing call has to come before at() or a save, because both look at
 * whatever the last drawing left on the canvas.
 */
#include "SpriteMask.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "GameHarness.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

RefPtr<Sprite> square(int size, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // premultiplied, as textures are
        px[i] = uint8_t(r * a / 255), px[i + 1] = uint8_t(g * a / 255), px[i + 2] = uint8_t(b * a / 255);
        px[i + 3] = a;
    }
    return Sprite::createWithTexture(Texture::createWithPixels(size, size, std::move(px)));
}

class SpriteMaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT ends SetUp here and gtest then skips the test body, so no test runs
        // without working drawing.
        ASSERT_TRUE(game.screenshot((game.writableDir().path() / "probe.png").string())) << "headless GL works";
        target = square(200, 255, 0, 0, 255);  // a red square ...
        target->setPosition(320, 480);         // ... over the window's middle (220..420, 380..580)
        eraser = square(40, 255, 255, 255, 255);
        // The eraser covers 280..320, 480..520, wholly inside the target.
        eraser->setPosition(300, 500);
        maskNode = SpriteMask::create();
        maskNode->initWithObject(target, eraser);
    }
    // Canvas pixel at window point (x, y): RGBA premultiplied, rows stored from the top.
    std::array<int, 4> at(int x, int y) {
        auto px = maskNode->getCanvas()->readPixels();
        int w = maskNode->getCanvas()->pixelWidth(), h = maskNode->getCanvas()->pixelHeight();
        // y counts upwards but rows are stored from the top, so y = 500 on a 960 high canvas is
        // row 459.
        size_t i = (size_t(h - 1 - y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    GameHarness game{{640, 960, true, 0}};
    RefPtr<Sprite> target, eraser;
    RefPtr<SpriteMask> maskNode;
};

TEST_F(SpriteMaskTest, MaskErasesTheTargetUnderTheMaskOnly) {
    maskNode->mask();
    EXPECT_EQ(at(300, 500)[3], 0) << "under the opaque mask";
    EXPECT_EQ(at(250, 420), (std::array<int, 4>{255, 0, 0, 255})) << "the target elsewhere";
    EXPECT_EQ(at(100, 100)[3], 0) << "outside the target: transparent";
}

TEST_F(SpriteMaskTest, HalfTransparentMaskHalvesTheAlphaAndKeepsTheColour) {
    maskNode->setMask(square(40, 255, 255, 255, 128));
    maskNode->maskSprite()->setPosition(300, 500);
    maskNode->mask();
    auto p = at(300, 500);
    // 127 of 255 is left, give or take 2 for rounding in the blend.
    EXPECT_NEAR(p[3], 255 * (255 - 128) / 255, 2);
    EXPECT_EQ(p[0], 255) << "colour is not touched by the eraser";
}

TEST_F(SpriteMaskTest, MovingTheMaskErasesATrailAndMaskStartsOver) {
    maskNode->mask();
    // The move erases at the new place without redrawing the target, so the first hole stays open
    // until mask() runs again.
    maskNode->setSpritePosition({380, 420});
    EXPECT_EQ(at(300, 500)[3], 0);
    EXPECT_EQ(at(380, 420)[3], 0);
    EXPECT_EQ(at(250, 420)[3], 255);
    maskNode->mask();
    EXPECT_EQ(at(300, 500)[3], 255) << "mask() redraws the whole target and erases where the mask is now";
    EXPECT_EQ(at(380, 420)[3], 0);
}

TEST_F(SpriteMaskTest, SavedPicturesAreNumberedAndRestartAfterInit) {
    maskNode->mask();
    std::string dir = FileUtils::writablePath();
    for (int n = 1; n <= 3; ++n) {
        RefPtr<Sprite> saved = maskNode->getMaskedSprite();
        EXPECT_TRUE(std::filesystem::exists(dir + std::to_string(n) + "_MaskedSprite.png")) << n;
        EXPECT_EQ(saved->contentSize(), (Size{640, 960}));
    }
    maskNode->initWithObject(target, eraser);
    // Pixel 0 of the saved picture is a corner outside the target, so it shows the clear colour:
    // opaque blue.
    maskNode->maskWithClear(0, 0, 1, 1);  // a blue canvas this time
    maskNode->getMaskedSprite();
    Image first;
    ASSERT_TRUE(first.loadFile(dir + "1_MaskedSprite.png"));
    EXPECT_EQ(first.pixels[3], 255) << "picture 1 was written again, over blue";
    EXPECT_EQ(first.pixels[2], 255);
    EXPECT_FALSE(std::filesystem::exists(dir + "4_MaskedSprite.png"));
}

}  // namespace

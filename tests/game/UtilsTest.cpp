/*
 * Checks how Utils turns units of the 640 x 960 design into window pixels, stretches sprites by
 * the same factors and recognises window sizes. Each result depends on the current window, so
 * setWindow comes before the conversion or check under test.
 */
#include "Utils.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using UtilsTest = EngineTest;

RefPtr<Sprite> pictureOf(int w, int h) {
    return Sprite::createWithTexture(Texture::createWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)));
}

TEST_F(UtilsTest, DesignUnitsToPixels) {
    struct Case {
        float winW, winH, x, y, px, py;
    };
    // Each axis has its own factor: at 1536 x 2048, x 100 becomes 100 * 1536 / 640 = 240 and y 900
    // becomes 900 * 2048 / 960 = 1920.
    const Case cases[] = {
        {640, 960, 0, 0, 0, 0},           {640, 960, 640, 960, 640, 960},
        {1080, 1920, 320, 480, 540, 960}, {1080, 1920, 640, 960, 1080, 1920},
        {960, 640, 320, 480, 480, 320},   {1536, 2048, 100, 900, 240, 1920},
    };
    for (const Case& c : cases) {
        setWindow(c.winW, c.winH);
        EXPECT_FLOAT_EQ(Utils::getWidth(c.x), c.px) << c.winW << "x" << c.winH;
        EXPECT_FLOAT_EQ(Utils::getHeight(c.y), c.py) << c.winW << "x" << c.winH;
        EXPECT_EQ(Utils::makeMultiresolutionPoints({c.x, c.y}), (Point{Utils::getWidth(c.x), Utils::getHeight(c.y)}));
    }
}

TEST_F(UtilsTest, MultiResolutionStretchesOnBothAxesAndTwiceEqualsOnce) {
    struct Case {
        float winW, winH, sx, sy;
    };
    const Case cases[] = {{1080, 1920, 1.6875f, 2.0f}, {960, 640, 1.5f, 2.0f / 3}, {640, 960, 1, 1}};
    for (const Case& c : cases) {
        setWindow(c.winW, c.winH);
        // A picture of the full design size must end up exactly as large as the window.
        auto full = pictureOf(640, 960);
        full->setScale(3);  // the present scale does not matter
        Utils::makeMultiResolution(full);
        EXPECT_NEAR(full->scaleX(), c.sx, 1e-5);
        EXPECT_NEAR(full->scaleY(), c.sy, 1e-5);
        EXPECT_NEAR(full->boundingBox().size.width, c.winW, 1e-2);
        EXPECT_NEAR(full->boundingBox().size.height, c.winH, 1e-2);
        // The scale is set, not multiplied, so a second call leaves 1.6875 and 2 as they were.
        Utils::makeMultiResolution(full);
        EXPECT_NEAR(full->scaleX(), c.sx, 1e-5);
        EXPECT_NEAR(full->scaleY(), c.sy, 1e-5);
    }
}

TEST_F(UtilsTest, EmptySpritesAndFullSize) {
    auto empty = Sprite::create();
    Utils::makeMultiResolution(empty);  // a missing picture: no size, no change, no NaN
    EXPECT_EQ(empty->scaleX(), 1);
    setWindow(1080, 1920);
    auto small = pictureOf(100, 50);
    Utils::makeFullSize(small);
    // The picture's own size counts here, not the design size: 1080 / 100 = 10.8 and 1920 / 50 =
    // 38.4.
    EXPECT_FLOAT_EQ(small->scaleX(), 10.8f);
    EXPECT_FLOAT_EQ(small->scaleY(), 38.4f);
}

TEST_F(UtilsTest, DeviceChecksCompareEitherSide) {
    setWindow(768, 1024);
    EXPECT_TRUE(Utils::DEVICE_IPAD());
    EXPECT_FALSE(Utils::DEVICE_IPAD_RETINA());
    setWindow(640, 960);
    EXPECT_TRUE(Utils::DEVICE_IPHONE_RETINA());
    EXPECT_FALSE(Utils::DEVICE_IPHONE());
    // Here the long side is the width, unlike the upright windows above.
    setWindow(1136, 640);
    EXPECT_TRUE(Utils::DEVICE_IPHONE5());
}

}  // namespace

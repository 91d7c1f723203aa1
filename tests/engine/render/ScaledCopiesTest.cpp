#include <gtest/gtest.h>

#include "engine/render/ScaledCopies.h"

using namespace engine;

namespace {

// A stand-in for a copy the renderer made: a drawn-into texture of the size, with no GL side.
RefPtr<Texture> copyOf(int width, int height) {
    RefPtr<Texture> t = Texture::createEmpty();
    t->setRenderTarget(width, height);
    return t;
}

// Sights the picture at `key` until a copy is wanted; the frames that took.
int settle(ScaledCopies& copies, Texture* picture, const ScaledCopies::Key& key) {
    for (int frame = 1; frame <= 100; ++frame) {
        ScaledCopies::Sighting seen = copies.sight(picture, key, 0);
        copies.endFrame();
        if (seen.wanted) return frame;
    }
    return -1;
}

TEST(ScaledCopiesTest, APictureWithNoRoomForItsCopyIsNotCopiedAgainEveryFrame) {
    ScaledCopies copies;
    const ScaledCopies::Key here{0, 0, 2000, 2000, 0, 0, 1, 1};
    RefPtr<Texture> big = Texture::createEmpty();
    RefPtr<Texture> other = Texture::createEmpty();
    ASSERT_EQ(settle(copies, big.get(), here), static_cast<int>(ScaledCopies::kSettleFrames) + 1);
    ASSERT_TRUE(copies.keep(big.get(), copyOf(2000, 2000)));  // 16 MB of 48

    // The second picture would pass the budget: refused, and not wanted again while it stays.
    EXPECT_GT(settle(copies, other.get(), here), 0);
    copies.sight(big.get(), here, 0);
    EXPECT_FALSE(copies.keep(other.get(), copyOf(3000, 3000)));
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(copies.sight(other.get(), here, 0).wanted) << "frame " << frame;
        copies.sight(big.get(), here, 0);
        copies.endFrame();
    }
    EXPECT_EQ(copies.bytes(), 2000u * 2000 * 4);

    // Moved, it is worth another try once it has settled.
    const ScaledCopies::Key there{10, 0, 1010, 1000, 0, 0, 1, 1};
    EXPECT_GT(settle(copies, other.get(), there), 0);
    EXPECT_TRUE(copies.keep(other.get(), copyOf(1000, 1000)));
}

}  // namespace

/*
 * Checks how a sprite sheet is cut into cells and how the frames are then played, on the real
 * picture files and with time driven frame by frame. Each test puts its sprites into a running
 * scene, since the animations advance with the scene's frames. The cell size is held in static
 * members shared by all AnimatedSprite objects, so the order of initialize calls matters.
 */
#include "AnimatedSprite.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/GameServicesTest.h"

using namespace engine;
using testing_support::GameServicesTest;

namespace {

class AnimatedSpriteTest : public GameServicesTest {
  protected:
    void SetUp() override {
        GameServicesTest::SetUp();
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        frames(1);
    }
    RefPtr<AnimatedSprite> stars() {
        // The arguments after the file name are rows, then columns: 2 and 4 give eight cells.
        auto s = makeRef<AnimatedSprite>();
        EXPECT_EQ(s->initialize("starsAnimation.png", 2, 4, 0), s.get());
        scene->addChild(s);
        return s;
    }
    RefPtr<Scene> scene;
};

TEST_F(AnimatedSpriteTest, ASheetIsCutRowByRowFromTheTopLeft) {
    auto s = stars();
    Size sheet = TextureCache::shared().addImage("starsAnimation.png")->contentSize();
    ASSERT_FALSE(sheet.empty()) << "the star sheet is built";
    float w = sheet.width / 4, h = sheet.height / 2;
    EXPECT_FLOAT_EQ(AnimatedSprite::frameWidth, w);
    EXPECT_FLOAT_EQ(AnimatedSprite::frameHeight, h);
    EXPECT_EQ(s->boundingBox(), Rect(0, 0, w, h));
    EXPECT_EQ(s->textureRect(), Rect(0, 0, sheet.width, sheet.height)) << "the whole sheet until it plays";
    ASSERT_EQ(s->getAnimationFrames()->count(), 8u);
    for (int i = 0; i < 8; ++i) {
        auto* f = static_cast<SpriteFrame*>(s->getAnimationFrames()->objectAtIndex(i));
        // Columns run fastest: frame 5 is column 1 of row 1, so its rectangle starts at (w, h).
        EXPECT_EQ(f->rect(), Rect((i % 4) * w, (i / 4) * h, w, h)) << "frame " << i;
    }
}

TEST_F(AnimatedSpriteTest, TheCellSizeIsThatOfTheSheetInitialisedLast) {
    auto s = stars();
    auto other = makeRef<AnimatedSprite>();
    other->initialize("Selection/tick.png", 1, 2, 0);
    Size tick = TextureCache::shared().addImage("Selection/tick.png")->contentSize();
    // The first sprite now reports the cell of the tick sheet, one row of two columns, because its
    // box is worked out from the shared size.
    EXPECT_FLOAT_EQ(s->boundingBox().size.width, tick.width / 2);
    EXPECT_FLOAT_EQ(s->boundingBox().size.height, tick.height);
}

TEST_F(AnimatedSpriteTest, ChosenFramesSkipNumbersOutOfRange) {
    auto s = stars();
    auto numbers = Array::create();
    for (const char* n : {"3", "0", "3", "99", "-1"})
        numbers->addObject(String::create(n));
    // Of the five numbers, 99 and -1 have no frame among the eight and are dropped; the repeated 3
    // stays, so three frames play in the order given.
    s->AnimateWithSpriteFrame(0.1f, 0, numbers, false);
    const auto& frames = s->getAnimation()->frames();
    ASSERT_EQ(frames.size(), 3u);
    auto* all = s->getAnimationFrames();
    EXPECT_EQ(frames[0].get(), all->objectAtIndex(3));
    EXPECT_EQ(frames[1].get(), all->objectAtIndex(0));
    EXPECT_EQ(frames[2].get(), all->objectAtIndex(3));
}

TEST_F(AnimatedSpriteTest, AnimateAndHideLeavesItsParentAfterTheLastFrame) {
    bool gone = false;
    {
        // The local reference ends with this block, leaving the scene as the sprite's holder;
        // leaving the parent then destroys it, which the log line at the end confirms.
        auto s = stars();
        s->AnimateAndHide(0.1f, 1);
    }
    // Eight cells of 0.1 s last 0.8 s. At 60 frames a second, 47 frames make 0.78 s and two more
    // make 0.82 s.
    frames(47);
    EXPECT_EQ(scene->children().size(), 1u) << "still playing at 0.78 s";
    frames(2);
    EXPECT_TRUE(scene->children().empty()) << "gone at 0.8 s";
    gone = logged("AnimatedSprite DEALLOC");
    EXPECT_TRUE(gone);
}

TEST_F(AnimatedSpriteTest, NumberedFilesPlayCountMinusOnePictures) {
    auto target = Sprite::create();
    scene->addChild(target);
    auto s = makeRef<AnimatedSprite>();
    // The count is one more than the last picture: 5 plays 1.png to 4.png.
    s->playAnimationOnce(target, 5, "Dress/dress/", 0.1f);
    frames(1);
    // Pictures 1 to 4: after 0.4 s the target shows the fourth one.
    frames(40);
    EXPECT_EQ(target->texture(), TextureCache::shared().addImage("Dress/dress/4.png").get());
    auto none = Sprite::create();
    scene->addChild(none);
    s->playAnimation(none, 1, "Dress/dress/", 0.1f);
    frames(10);
    EXPECT_EQ(none->texture(), nullptr) << "count 1: no frames";
}

}  // namespace

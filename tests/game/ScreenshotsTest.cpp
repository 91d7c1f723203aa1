// Pictures of the baby and the bath as a player sees them (see ScreenShooter).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "CharacterLayer.h"
#include "GamePlayScenebath.h"
#include "ScreenShooter.h"
#include "WindowSizeTest.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The harness is asked to draw, since the pictures come from rendered frames. The shots are
// compared with nothing; a shot fails when its picture can't be saved or loaded again, or looks
// blank.
class ScreenshotsTest : public WindowSizeTest {
  protected:
    ScreenshotsTest() : WindowSizeTest(true) {}

    // "stem.png" on the design-sized window, with the size and a banner mark otherwise.
    void shoot(const std::string& stem, bool banner = false) {
        // Every width but 640 is named as 1080x1920, so a third window size would overwrite the
        // pictures of the second. For example "bath-1-cover" under a banner becomes
        // "bath-1-cover-1080x1920-banner.png" there and "bath-1-cover-banner.png" on the design
        // window.
        shooter.shoot(stem + (GetParam().width == 640 ? "" : "-1080x1920") + (banner ? "-banner" : "") + ".png");
    }
    // Puts one baby on a scene of its own. The settings are written before the layer is created,
    // and both character keys are set each time so that the previous baby's choice doesn't linger.
    // The local references end on return and the shown scene keeps the layer alive, so the pointer
    // must not be used after another scene is shown.
    CharacterLayer* showBaby(int baby, bool dress, const char* backdrop) {
        game.settings().setBoolForKey("first_character", baby == 1);
        game.settings().setBoolForKey("second_character", baby == 2);
        game.settings().setBoolForKey("dress_scene", dress);
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Sprite> bg = Sprite::create(backdrop);
        Utils::makeMultiResolution(bg);
        bg->setPosition(px(320, 480));
        scene->addChild(bg);
        RefPtr<CharacterLayer> layer = CharacterLayer::create();
        scene->addChild(layer, 3);
        game.show(scene);
        return layer.get();
    }

    ScreenShooter shooter{game};
};

TEST_P(ScreenshotsTest, TheBabies) {
    for (int baby : {1, 2}) {
        CharacterLayer* layer = showBaby(baby, false, "Bath/sc_bg.png");
        shoot("baby" + std::to_string(baby) + "-bath");
        // Forces these overlays to full opacity so that one picture shows them together, without
        // playing the steps that would bring them up.
        for (int tag : {CharacterLayer::kFoamTag, CharacterLayer::kDustTag, 2100, 2200, 2300, 2400, 2500, 2600}) {
            layer->bodyContainer->getChildByTag(tag)->setOpacity(255);
        }
        shoot("baby" + std::to_string(baby) + "-bath-face-overlays");

        layer = showBaby(baby, true, "Dress/bg.png");
        game.advance(0.5);  // the eyes open on the first blink tick
        shoot("baby" + std::to_string(baby) + "-dress");
        const int items[][2] = {{11, 4}, {12, 3}, {13, 2}, {14, 2}, {15, 1}};
        for (auto& item : items)
            layer->applyItemOnCharacter(item[0], item[1]);
        shoot("baby" + std::to_string(baby) + "-dress-items");
    }
}

TEST_P(ScreenshotsTest, TheBath) {
    game.settings().setBoolForKey("first_character", true);
    // The plain pass has to come first, because the banner is not taken away again.
    for (bool banner : {false, true}) {
        if (banner) {
            bannerOf(96);
            game.show(Scene::create());  // the last bath goes first, and its host callbacks with it
        }
        game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
        auto* bath = game.runningLayer<GamePlayScenebath>();
        ASSERT_TRUE(bath);
        auto tapOn = [this](Node* button) { tapAt(centreOnWindow(button)); };
        // Drags aim at the foam as drawn, so they land on the baby under a banner too.
        auto onFoam = [bath](float fx, float fy) {
            Rect foam = onWindow(bath->foam);
            return Point{foam.minX() + fx * foam.size.width, foam.minY() + fy * foam.size.height};
        };
        shoot("bath-1-cover", banner);
        game.host("returnFromAD");
        game.frames(2);
        shoot("bath-2-start", banner);
        tapOn(bath->shampooButton);
        game.advance(2.5);
        shoot("bath-3-shampoo", banner);
        game.advance(2);
        downAt(onFoam(0.5f, 0.5f));
        // The moves cycle through six spots: x swaps between 0.8 and 0.2 of the foam's width while
        // y runs through 0.2, 0.5 and 0.8 of its height. The finger stays down for the picture,
        // and the 41 moves after it bring this touch to 121.
        for (int i = 0; i < 80; ++i)
            moveTo(onFoam(i % 2 ? 0.2f : 0.8f, 0.2f + (i % 3) * 0.3f));
        shoot("bath-4-soaping", banner);
        for (int i = 0; i < 41; ++i)
            moveTo(onFoam(0.5f, 0.5f));
        upAt(onFoam(0.5f, 0.5f));
        game.advance(1);
        tapOn(bath->showerButton);
        game.advance(3.5);
        shoot("bath-5-shower", banner);
        game.advance(5);
        tapOn(bath->towelButton);
        downAt(onFoam(0.5f, 0.3f));
        // Fifty moves before the picture and fifty after it make 100 in one touch, so the picture
        // catches the drying half-way.
        for (int i = 0; i < 50; ++i)
            moveTo(onFoam(0.3f + (i % 5) * 0.1f, 0.2f + (i % 3) * 0.2f));
        shoot("bath-6-drying", banner);
        for (int i = 0; i < 50; ++i)
            moveTo(onFoam(0.5f, 0.3f));
        upAt(onFoam(0.5f, 0.3f));
        game.advance(1);
        // A failure here doesn't end the test, so the last picture is still saved and can show how
        // far the bath got.
        EXPECT_FALSE(bath->towelEnabled);
        shoot("bath-7-done", banner);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotsTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

}  // namespace

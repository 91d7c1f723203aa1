// Pictures of the baby and the bath as a player sees them (see ScreenShooter).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "CharacterLayer.h"
#include "GameHarness.h"
#include "GamePlayScenebath.h"
#include "ScreenShooter.h"
#include "Utils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ScreenshotsTest : public ::testing::Test {
  protected:
    void shoot(const std::string& name) { shooter.shoot(name); }
    CharacterLayer* showBaby(int baby, bool dress, const char* backdrop) {
        game.settings().setBoolForKey("first_character", baby == 1);
        game.settings().setBoolForKey("second_character", baby == 2);
        game.settings().setBoolForKey("dress_scene", dress);
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Sprite> bg = Sprite::create(backdrop);
        Utils::makeMultiResolution(bg);
        bg->setPosition(320, 480);
        scene->addChild(bg);
        RefPtr<CharacterLayer> layer = CharacterLayer::create();
        scene->addChild(layer, 3);
        game.show(scene);
        return layer.get();
    }

    GameHarness game{{640, 960, true, 0}};
    ScreenShooter shooter{game};
};

TEST_F(ScreenshotsTest, TheBabies) {
    for (int baby : {1, 2}) {
        CharacterLayer* layer = showBaby(baby, false, "Bath/sc_bg.png");
        shoot("baby" + std::to_string(baby) + "-bath.png");
        for (int tag : {CharacterLayer::kFoamTag, CharacterLayer::kDustTag, 2100, 2200, 2300, 2400, 2500, 2600}) {
            layer->bodyContainer->getChildByTag(tag)->setOpacity(255);
        }
        shoot("baby" + std::to_string(baby) + "-bath-face-overlays.png");

        layer = showBaby(baby, true, "Dress/bg.png");
        game.advance(0.5);  // the eyes open on the first blink tick
        shoot("baby" + std::to_string(baby) + "-dress.png");
        const int items[][2] = {{11, 4}, {12, 3}, {13, 2}, {14, 2}, {15, 1}};
        for (auto& item : items)
            layer->applyItemOnCharacter(item[0], item[1]);
        shoot("baby" + std::to_string(baby) + "-dress-items.png");
    }
}

TEST_F(ScreenshotsTest, TheBath) {
    game.settings().setBoolForKey("first_character", true);
    game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
    auto* bath = game.runningLayer<GamePlayScenebath>();
    shoot("bath-1-cover.png");
    game.host("returnFromAD");
    game.frames(2);
    shoot("bath-2-start.png");
    game.tap(100, 120);
    game.advance(2.5);
    shoot("bath-3-shampoo.png");
    game.advance(2);
    game.down(300, 500);
    for (int i = 0; i < 80; ++i)
        game.move(i % 2 ? 250.0f : 380.0f, 560.0f + (i % 3) * 30);
    shoot("bath-4-soaping.png");
    for (int i = 0; i < 41; ++i)
        game.move(300, 590);
    game.up(300, 590);
    game.advance(1);
    game.tap(280, 130);
    game.advance(3.5);
    shoot("bath-5-shower.png");
    game.advance(5);
    game.tap(530, 80);
    game.down(300, 560);
    for (int i = 0; i < 50; ++i)
        game.move(260.0f + (i % 5) * 20, 540.0f + (i % 3) * 20);
    shoot("bath-6-drying.png");
    for (int i = 0; i < 50; ++i)
        game.move(300, 560);
    game.up(300, 560);
    game.advance(1);
    EXPECT_FALSE(bath->towelEnabled);
    shoot("bath-7-done.png");
}

}  // namespace

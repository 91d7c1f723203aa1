#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "SelectionScene.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

// On a 640x960 window design units are pixels, so the positions below are the design positions.
class BathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.settings().setBoolForKey("first_character", true);
        game.settings().setBoolForKey("second_character", false);
        game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
        bath = game.runningLayer<GamePlayScenebath>();
        ASSERT_TRUE(bath);
        game.clearSounds();
    }

    bool eyesClosed() const { return GameHarness::eyesClosed(bath->baby()); }
    void pourShampoo() {
        game.tap(100, 120);
        game.advance(4);
    }
    // One touch that takes the hand and rubs `n` times inside the foam.
    void rubFoam(int n) {
        game.down(600, 900);
        for (int i = 0; i < n; ++i)
            game.move(i % 2 ? 260.0f : 360.0f, 590);
        game.up(300, 590);
    }
    void rinse() {
        game.tap(280, 130);
        game.advance(8.1);
    }

    GameHarness game;
    GamePlayScenebath* bath = nullptr;
};

TEST_F(BathTest, SetUpShowsTheCoverAsksForTheAdvertisementAndStartsAtTheShampoo) {
    EXPECT_EQ(game.messages().back(),
              R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})");
    EXPECT_TRUE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
    EXPECT_TRUE(bath->forwardItem()->isVisible()) << "forward is there from the start";
    EXPECT_TRUE(bath->shampooEnabled);
    EXPECT_GT(bath->shampooButton->numberOfRunningActions(), 0u) << "the shampoo button pulses";
    EXPECT_EQ(bath->showerButton->numberOfRunningActions(), 0u);
    EXPECT_FALSE(game.settings().getBoolForKey("dress_scene"));
    game.host("returnFromAD");
    game.frames(1);
    EXPECT_FALSE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
}

TEST_F(BathTest, WithoutAnAnswerTheCoverGoesAfterFiveSecondsAndALateAnswerChangesNothing) {
    const std::string gone = "no answer to the interstitial request after 5 s; the loading cover goes";
    game.advance(4.9);
    EXPECT_TRUE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
    game.advance(0.2);
    EXPECT_FALSE(bath->getChildByTag(GamePlayScenebath::kCoverTag)) << "a host that never answers ends nothing";
    EXPECT_TRUE(game.logged(gone));

    size_t children = bath->children().size();
    game.clearLog();
    game.clearSounds();
    game.host("returnFromAD", R"({"bundleid":"loadADMob"})");
    game.advance(6);
    EXPECT_EQ(bath->children().size(), children);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_FALSE(game.logged(gone));

    game.tap(100, 120);
    EXPECT_FALSE(bath->shampooEnabled) << "the bath plays on";
    EXPECT_TRUE(bath->shampooBottle->isVisible());
}

TEST_F(BathTest, TheInterstitialAnswerLeavesTheBannerHeightAlone) {
    game.settings().setBoolForKey("scaleY", true);
    game.settings().setIntegerForKey("adData", 96);
    game.host("returnFromAD", R"({"bundleid":"loadADMob"})");
    game.frames(1);
    EXPECT_EQ(game.settings().getIntegerForKey("adData"), 96);
    bath->forwardButtonTapped();
    game.frames(1);
    auto* spa = game.runningLayer<GamePlaySceneSpa_1>();
    ASSERT_TRUE(spa);
    EXPECT_NEAR(spa->scaleY(), 0.9f, 1e-6) << "the next screen still fits below the banner";
}

TEST_F(BathTest, TheWholeBathPlayedByTouches) {
    // Shampoo: three drops a second apart from 1 s on, then the hand at 4 s.
    double t0 = game.now() + 1.0 / 60;  // the touch lands in the next frame
    game.tap(100, 120);
    EXPECT_TRUE(bath->shampooBottle->isVisible());
    game.advance(3.9);
    EXPECT_FALSE(bath->handEnabled);
    game.advance(0.2);
    EXPECT_TRUE(bath->handEnabled);
    EXPECT_TRUE(bath->hand->isVisible());
    auto drops = game.effectTimes("Sounds/shampoo.mp3", t0);
    ASSERT_EQ(drops.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(drops[i], i + 1, 1e-3);

    // Soaping: 121 drags inside the foam, with the rub sound at the 30th, 60th and 90th.
    game.clearSounds();
    rubFoam(120);
    EXPECT_EQ(bath->foam->opacity(), 240);
    EXPECT_FALSE(bath->showerEnabled);
    game.down(300, 590);
    game.move(300, 590);
    EXPECT_EQ(bath->foam->opacity(), 255);
    EXPECT_FALSE(bath->handEnabled);
    EXPECT_TRUE(bath->showerEnabled);
    EXPECT_GT(bath->showerButton->numberOfRunningActions(), 0u);
    game.up(300, 590);
    EXPECT_EQ(game.effectTimes("Sounds/rub1.mp3", 0).size(), 3u);

    // Shower: the rinse ticks take the foam down 50 a second from 3 s; drops appear with the last.
    double t1 = game.now() + 1.0 / 60;
    game.tap(280, 130);
    EXPECT_TRUE(eyesClosed());
    const int expectedFoam[] = {205, 155, 105, 55, 5, 0};
    game.advance(2.9 - 1.0 / 60);
    for (int k = 0; k < 6; ++k) {
        game.advance(0.2);
        EXPECT_EQ(bath->foam->opacity(), expectedFoam[k]) << "at " << 3 + k << " s";
        EXPECT_EQ(bath->drops->opacity(), k == 5 ? 255 : 0) << "at " << 3 + k << " s";
        if (k < 5) game.advance(0.8);
    }
    EXPECT_TRUE(bath->towelEnabled) << "the towel is ready 8 s after the tap";
    EXPECT_GT(bath->towelButton->numberOfRunningActions(), 0u);
    EXPECT_NEAR(game.effectTimes("Sounds/shower.mp3", t1).at(0), 2, 1e-3);

    // Drying: the drops fade by 30 at every 15th drag and vanish at the 100th.
    game.tap(530, 80);
    EXPECT_TRUE(bath->towelActive);
    game.down(100, 100);
    for (int i = 1; i <= 100; ++i) {
        game.move(static_cast<float>(100 + i), 100);
        if (i % 15 == 0 && i < 100) {
            EXPECT_EQ(bath->drops->opacity(), 255 - 30 * (i / 15)) << "drag " << i;
        }
    }
    game.up(200, 100);
    EXPECT_EQ(bath->drops->opacity(), 0);
    EXPECT_FALSE(bath->towelEnabled);
    EXPECT_TRUE(bath->forwardItem()->isVisible());
}

TEST_F(BathTest, ButtonsBeforeTheirStepDoNothing) {
    game.tap(280, 130);
    game.tap(530, 80);
    EXPECT_FALSE(bath->showerEnabled);
    EXPECT_FALSE(bath->towel->isVisible());
    EXPECT_TRUE(game.effects().empty());
    game.tap(100, 120);
    game.tap(100, 120);
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}))
        << "a second shampoo tap does nothing";
}

TEST_F(BathTest, AnyTouchTakesTheHandAndLiftingReleasesIt) {
    pourShampoo();
    game.clearSounds();
    game.down(620, 20);  // far from the baby
    EXPECT_TRUE(bath->handActive);
    EXPECT_TRUE(eyesClosed());
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
    game.move(50, 50);  // outside the foam: moves the hand, counts, builds nothing
    EXPECT_EQ(bath->hand->position(), (Point{50, 50}));
    EXPECT_EQ(bath->handRubCount, 1);
    EXPECT_EQ(bath->foam->opacity(), 0);
    game.up(50, 50);
    EXPECT_FALSE(bath->handActive);
    game.move(300, 590);
    EXPECT_EQ(bath->hand->position(), (Point{50, 50})) << "a released hand stays where it was left";
}

TEST_F(BathTest, TheRubSoundOnlyPlaysOnCountedDragsInsideTheFoam) {
    pourShampoo();
    game.clearSounds();
    game.down(300, 590);
    for (int i = 1; i <= 60; ++i)
        game.move(i == 30 ? 20.0f : 300.0f, i == 30 ? 20.0f : 590.0f);
    game.up(300, 590);
    // The 30th drag was outside the foam, the 60th inside.
    EXPECT_EQ(game.effectTimes("Sounds/rub1.mp3", 0).size(), 1u);
}

TEST_F(BathTest, LiftingTheFingerDoesNotDropTheTowel) {
    pourShampoo();
    rubFoam(121);
    rinse();
    game.tap(530, 80);
    game.drag(100, 100, 200, 100, 10);
    game.drag(400, 300, 300, 300, 10);
    EXPECT_TRUE(bath->towelActive);
    EXPECT_EQ(bath->towelRubCount, 20);
    EXPECT_EQ(bath->towel->position(), (Point{300, 300}));
}

TEST_F(BathTest, TheRinseTickGoesOnAfterTheBathIsDry) {
    pourShampoo();
    rubFoam(121);
    rinse();
    float count = bath->rinseCount;
    game.advance(3);
    EXPECT_EQ(bath->rinseCount, count + 3);
    EXPECT_FALSE(eyesClosed()) << "the baby blinks again";
}

TEST_F(BathTest, LeavingDuringThePourStopsItWithTheScene) {
    game.tap(100, 120);
    game.advance(1.5);
    game.tap(76.8f, 787.2f);  // back
    EXPECT_EQ(game.effects().back(), "Sounds/Selection.mp3");
    game.advance(1.2);
    EXPECT_TRUE(game.runningLayer<SelectionScene>());
    game.clearSounds();
    game.advance(5);
    EXPECT_TRUE(game.effects().empty()) << "no more drops once the bath is gone";
}

TEST_F(BathTest, LeavingDuringTheShowerStopsItWithTheScene) {
    pourShampoo();
    rubFoam(121);
    game.tap(280, 130);
    game.advance(3);
    game.tap(563.2f, 787.2f);  // forward
    game.advance(1.2);
    EXPECT_TRUE(game.runningLayer<GamePlaySceneSpa_1>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u) << "the bath was replaced, not kept underneath";
    game.clearSounds();
    game.advance(10);
    EXPECT_TRUE(game.sounds().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "SelectionScene.h"
#include "ShowerWater.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

// On a 640x960 window design units are pixels, so the positions below are the design positions.
class BathTest : public ::testing::Test {
  protected:
    explicit BathTest(GameHarness::Options options = {}) : game(options) {}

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

TEST_F(BathTest, TheCoverStaysWhileTheHostNeverAnswersAndTouchesStillWork) {
    game.advance(30);
    EXPECT_TRUE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
    game.tap(100, 120);
    EXPECT_FALSE(bath->shampooEnabled) << "the cover does not block the bath";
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
    ASSERT_EQ(game.effectTimes("Sounds/shower.mp3").size(), 1u) << "the shower runs";
    // Kept, to see its rinse tick stop.
    RefPtr<GamePlayScenebath> left = bath;
    game.tap(563.2f, 787.2f);  // forward
    game.advance(1.2);
    int foam = left->foam->opacity();  // the bath rinses on while it slides out
    EXPECT_TRUE(game.runningLayer<GamePlaySceneSpa_1>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u) << "the bath was replaced, not kept underneath";
    game.clearSounds();
    game.advance(10);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_EQ(int{left->foam->opacity()}, foam) << "no rinse once the bath is gone";
    EXPECT_EQ(left->numberOfRunningActions(), 0u);
}

// The same bath on a window that is drawn.
class BathDrawnTest : public BathTest {
  protected:
    BathDrawnTest() : BathTest({640, 960, true, 0}) {}
    void SetUp() override {
        BathTest::SetUp();
        game.host("returnFromAD");  // the cover would hide the bath
        game.frames(1);
    }
};

TEST_F(BathDrawnTest, TheShowerWaterFallsOnTheFoam) {
    pourShampoo();
    rubFoam(121);
    game.tap(280, 130);
    game.advance(2.15);  // the water starts 2 s after the tap
    ShowerWater early(game, bath->shower);
    game.advance(0.6);
    ShowerWater later(game, bath->shower);
    EXPECT_GT(later.countInside(ShowerWater::onWindow(bath->foam)), 1000) << "water pixels on the foam";
    EXPECT_LT(later.meanY(), early.meanY() - 30) << "the water falls from the shower head";
}

}  // namespace

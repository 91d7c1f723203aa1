/*
 * Plays the bath screen through simulated touches and checks what it shows, plays and logs after
 * each step. The steps depend on one another: the pour enables the hand, enough rubbing enables
 * the shower, and the finished rinse enables the towel, so the fixture's helpers have to be called
 * in that order. `bath` refers to the screen shown last, and the tests read its nodes and counters
 * directly once the game clock has been advanced. A derived fixture asks for a drawn window,
 * because the water check counts pixels. Both fixtures run at each listed window size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "SelectionScene.h"
#include "ShowerWater.h"
#include "WindowSizeTest.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

// Positions are design units (640 x 960); the helpers turn them into window pixels.
class BathTest : public WindowSizeTest {
  protected:
    explicit BathTest(bool draw = false) : WindowSizeTest(draw) {}

    // The character keys are written before the screen is shown, since they decide which baby is
    // built.
    void SetUp() override {
        game.settings().setBoolForKey("first_character", true);
        game.settings().setBoolForKey("second_character", false);
        showBath();
    }
    // Tests call this again when they need a fresh bath, for example after setting a banner. The
    // ASSERT ends only this function, so a caller still goes on when the screen is missing. Sounds
    // made while the screen is built are dropped, so later checks count from zero.
    void showBath() {
        game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
        bath = game.screen<GamePlayScenebath>();
        ASSERT_TRUE(bath);
        game.clearSounds();
    }

    bool eyesClosed() const { return GameHarness::eyesClosed(bath->baby()); }
    // The hand is enabled 4 s after the tap, so a rub can follow as soon as this returns.
    void pourShampoo() {
        tap(100, 120);
        game.advance(4);
    }
    // One touch that takes the hand and rubs `n` times inside the foam.
    void rubFoam(int n) {
        // Needs an enabled hand, so pourShampoo() comes first. Each drag inside the foam adds 2 to
        // its opacity and the 121st completes it, which is why tests that go on to the shower pass
        // 121.
        down(600, 900);
        for (int i = 0; i < n; ++i)
            move(i % 2 ? 260.0f : 360.0f, 590);
        up(300, 590);
    }
    void rinse() {
        // The last rinse tick comes 8 s after the tap and enables the towel; the extra tenth of a
        // second makes sure that it has run.
        tap(280, 130);
        game.advance(8.1);
    }

    ScreenRef<GamePlayScenebath> bath;
};

TEST_P(BathTest, SetUpShowsTheCoverAsksForTheAdvertisementAndStartsAtTheShampoo) {
    EXPECT_EQ(game.messages().back(),
              R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})");
    EXPECT_TRUE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
    EXPECT_TRUE(bath->forwardItem()->isVisible()) << "forward is there from the start";
    EXPECT_TRUE(bath->shampooEnabled);
    EXPECT_GT(bath->shampooButton->numberOfRunningActions(), 0u) << "the shampoo button pulses";
    EXPECT_EQ(bath->showerButton->numberOfRunningActions(), 0u);
    EXPECT_FALSE(game.settings().getBoolForKey("dress_scene"));
    EXPECT_GT(bath->foam->zOrder(), bath->baby()->zOrder()) << "the foam lies on the baby, not under it";
    EXPECT_GT(bath->drops->zOrder(), bath->baby()->zOrder());
    game.host("returnFromAD");
    game.frames(1);
    EXPECT_FALSE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
}

TEST_P(BathTest, WithoutAnAnswerTheCoverGoesAfterFiveSecondsAndALateAnswerChangesNothing) {
    const std::string gone = "no answer to the interstitial request after 5 s; the loading cover goes";
    // The looks at 4.9 s and 5.1 s bracket the limit, so a cover that leaves too early fails the
    // first and one that stays too long fails the second.
    game.advance(4.9);
    EXPECT_TRUE(bath->getChildByTag(GamePlayScenebath::kCoverTag));
    game.advance(0.2);
    EXPECT_FALSE(bath->getChildByTag(GamePlayScenebath::kCoverTag)) << "a host that never answers ends nothing";
    EXPECT_TRUE(game.logged(gone));

    // Counted after the cover has gone, so a late answer that adds or removes a node changes the
    // number. The 6 s that follow also outlast another five-second wait, had the answer started
    // one.
    size_t children = bath->children().size();
    game.clearLog();
    game.clearSounds();
    game.host("returnFromAD", R"({"bundleid":"loadADMob"})");
    game.advance(6);
    EXPECT_EQ(bath->children().size(), children);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_FALSE(game.logged(gone));

    tap(100, 120);
    EXPECT_FALSE(bath->shampooEnabled) << "the bath plays on";
    EXPECT_TRUE(bath->shampooBottle->isVisible());
}

TEST_P(BathTest, TheInterstitialAnswerLeavesTheBannerHeightAlone) {
    // A banner 96 high is set up by hand; the interstitial's answer carries no height and must not
    // overwrite it. On a window 960 high the next screen would then be scaled by 1 - 96 / 960 =
    // 0.9.
    game.settings().setBoolForKey("scaleY", true);
    game.settings().setIntegerForKey("adData", 96);
    game.host("returnFromAD", R"({"bundleid":"loadADMob"})");
    game.frames(1);
    EXPECT_EQ(game.settings().getIntegerForKey("adData"), 96);
    bath->forwardButtonTapped();
    game.frames(1);
    auto* spa = game.runningLayer<GamePlaySceneSpa_1>();
    ASSERT_TRUE(spa);
    EXPECT_NEAR(spa->scaleY(), 1 - 96.0f / GetParam().height, 1e-6) << "the next screen still fits below the banner";
}

TEST_P(BathTest, TheWholeBathPlayedByTouches) {
    // Shampoo: three drops a second apart from 1 s on, then the hand at 4 s.
    double t0 = game.now() + 1.0 / 60;  // the touch lands in the next frame
    tap(100, 120);
    EXPECT_TRUE(bath->shampooBottle->isVisible());
    game.advance(3.9);
    EXPECT_FALSE(bath->handEnabled);
    game.advance(0.2);
    EXPECT_TRUE(bath->handEnabled);
    EXPECT_TRUE(bath->hand->isVisible());
    EXPECT_EQ(bath->hand->position(), px(300, 500)) << "the hand waits above the baby";
    auto drops = game.effectTimes("Sounds/shampoo.mp3", t0);
    // Asserted rather than expected, because the loop below indexes three entries.
    ASSERT_EQ(drops.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(drops[i], i + 1, 1e-3);

    // Soaping: 121 drags inside the foam, with the rub sound at the 30th, 60th and 90th.
    game.clearSounds();
    // 120 drags at 2 each give 240, one drag short of the end, so the shower has to stay locked
    // here.
    rubFoam(120);
    EXPECT_TRUE(outOfSight(bath->shampooBottle)) << "the bottle has left";
    EXPECT_EQ(bath->foam->opacity(), 240);
    EXPECT_FALSE(bath->showerEnabled);
    down(300, 590);
    // A move that does not change the position still counts as the 121st drag. It takes the foam
    // to 255 at once, not to 242, and ends the step.
    move(300, 590);
    EXPECT_EQ(bath->foam->opacity(), 255);
    EXPECT_FALSE(bath->handEnabled);
    EXPECT_TRUE(bath->showerEnabled);
    EXPECT_GT(bath->showerButton->numberOfRunningActions(), 0u);
    up(300, 590);
    // The 120th drag is a multiple of 30 as well but stays silent; a plain rule of every 30th drag
    // would give four sounds.
    EXPECT_EQ(game.effectTimes("Sounds/rub1.mp3", 0).size(), 3u);
    game.advance(1);
    EXPECT_TRUE(outOfSight(bath->hand)) << "the hand has left";

    // Shower: the rinse ticks take the foam down 50 a second from 3 s; drops appear with the last.
    double t1 = game.now() + 1.0 / 60;
    tap(280, 130);
    EXPECT_TRUE(eyesClosed());
    // From 255 each tick takes 50, so 205 is left after the first and 5 after the fifth. The sixth
    // has to stop at 0 instead of going below it.
    const int expectedFoam[] = {205, 155, 105, 55, 5, 0};
    // With the loop's first 0.2 s the first look comes about 0.1 s after the tick at 3 s, and each
    // further round of 0.8 s and 0.2 s keeps that distance. The 1/60 makes up for the frame used
    // by the tap.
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
    game.advance(1);
    EXPECT_TRUE(outOfSight(bath->shower)) << "the shower has left";

    // Drying: the drops fade by 30 at every 15th drag and vanish at the 100th.
    tap(530, 80);
    EXPECT_TRUE(bath->towelActive);
    down(100, 100);
    // The 15th drag leaves 225 and the 90th leaves 75, so the 100th has to jump from 75 to 0
    // rather than take one more step of 30.
    for (int i = 1; i <= 100; ++i) {
        move(static_cast<float>(100 + i), 100);
        if (i % 15 == 0 && i < 100) {
            EXPECT_EQ(bath->drops->opacity(), 255 - 30 * (i / 15)) << "drag " << i;
        }
    }
    up(200, 100);
    EXPECT_EQ(bath->drops->opacity(), 0);
    EXPECT_FALSE(bath->towelEnabled);
    EXPECT_TRUE(bath->forwardItem()->isVisible());
    game.advance(0.6);
    EXPECT_TRUE(outOfSight(bath->towel)) << "the towel has left";
}

TEST_P(BathTest, ButtonsBeforeTheirStepDoNothing) {
    // Only the shampoo is enabled at this point, so these two taps must not even play the
    // selection sound.
    tap(280, 130);
    tap(530, 80);
    EXPECT_FALSE(bath->showerEnabled);
    EXPECT_FALSE(bath->towel->isVisible());
    EXPECT_TRUE(game.effects().empty());
    tap(100, 120);
    tap(100, 120);
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}))
        << "a second shampoo tap does nothing";
}

TEST_P(BathTest, ATappedButtonStopsPulsingAtItsRestingSize) {
    float resting = bath->shampooButton->scaleX();
    game.advance(0.6);  // half-way up its first grow
    // Shows that the tap lands in mid-pulse; a button that never grew would pass the checks below
    // without proving anything.
    ASSERT_GT(bath->shampooButton->scaleX(), resting * 1.02f);
    tap(100, 120);
    EXPECT_EQ(bath->shampooButton->numberOfRunningActions(), 0u);
    EXPECT_NEAR(bath->shampooButton->scaleX(), resting, 1e-5f);
    // The shower button has not pulsed yet, so its scaleY is still the resting size that the
    // shampoo button has to return to.
    EXPECT_NEAR(bath->shampooButton->scaleY(), bath->showerButton->scaleY(), 1e-5f);
}

// Each shelf button, when its step comes, pulses by its own factor from its resting size.
TEST_P(BathTest, EachToolButtonPulsesByItsOwnFactor) {
    // Each row's function brings on that button's step and builds on the rows before it: the rinse
    // for the towel needs the foam and the enabled shower left by the shower row. The rows
    // therefore depend on their order.
    expectToolPulses({
        {"shampoo", bath->shampooButton, 1.07f, [] {}},
        {"shower", bath->showerButton, 1.05f,
         [this] {
             pourShampoo();
             rubFoam(121);
         }},
        {"towel", bath->towelButton, 1.07f, [this] { rinse(); }},
    });
}

TEST_P(BathTest, AnyTouchTakesTheHandAndLiftingReleasesIt) {
    pourShampoo();
    game.clearSounds();
    down(620, 20);  // far from the baby
    EXPECT_TRUE(bath->handActive);
    EXPECT_TRUE(eyesClosed());
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
    move(50, 50);  // outside the foam: moves the hand, counts, builds nothing
    EXPECT_EQ(bath->hand->position(), px(50, 50));
    EXPECT_EQ(bath->handRubCount, 1);
    EXPECT_EQ(bath->foam->opacity(), 0);
    up(50, 50);
    EXPECT_FALSE(bath->handActive);
    move(300, 590);
    EXPECT_EQ(bath->hand->position(), px(50, 50)) << "a released hand stays where it was left";
}

// Under a banner the layer is squeezed towards the bottom: touches must be taken in its space.
TEST_P(BathTest, UnderABannerTheToolsStayUnderTheFingerAndButtonsAnswerToTheirEdges) {
    for (int banner : {96, 200}) {
        // The banner is set before the bath is shown, so that the new layer is fitted to it.
        bannerOf(banner);
        showBath();
        ASSERT_LT(bath->scaleY(), 1.0f) << banner;
        // Expected places come from the nodes as drawn, so this test works with the helpers that
        // take window pixels (tapAt, downAt, moveTo, upAt) instead of those that take design
        // positions.
        Rect button = onWindow(bath->shampooButton);
        tapAt({button.midX(), button.minY() + 2});  // the lower strip of the button as drawn
        EXPECT_FALSE(bath->shampooEnabled) << "banner " << banner;
        game.advance(4.1);
        ASSERT_TRUE(bath->handEnabled) << banner;

        Size win = GetParam();
        // On a 640 x 960 window with a banner of 96 the fingers are at (320, 854), (192, 480) and
        // (448, 10). The spread matters because a wrong vertical scale shows least near the bottom
        // edge, towards which the layer is squeezed.
        const Point fingers[] = {{0.5f * win.width, win.height - banner - 10.0f},  // just below the banner
                                 {0.3f * win.width, 0.5f * win.height},
                                 {0.7f * win.width, 10}};
        downAt(fingers[0]);
        for (Point finger : fingers) {
            moveTo(finger);
            Point hand = centreOnWindow(bath->hand);
            EXPECT_NEAR(hand.x, finger.x, 0.5) << "banner " << banner << " at " << finger.y;
            EXPECT_NEAR(hand.y, finger.y, 0.5) << "banner " << banner << " at " << finger.y;
        }
        // The foam builds where it is drawn, down to its lower edge.
        Rect foam = onWindow(bath->foam);
        // Read after the finger moves above, since some of them may already have built foam; only
        // the next move has to add its 2.
        int before = bath->foam->opacity();
        moveTo({foam.midX(), foam.minY() + 2});
        EXPECT_EQ(bath->foam->opacity(), before + 2) << "banner " << banner;
        upAt({foam.midX(), foam.minY() + 2});
    }
}

TEST_P(BathTest, TheRubSoundOnlyPlaysOnCountedDragsInsideTheFoam) {
    pourShampoo();
    game.clearSounds();
    down(300, 590);
    for (int i = 1; i <= 60; ++i)
        move(i == 30 ? 20.0f : 300.0f, i == 30 ? 20.0f : 590.0f);
    up(300, 590);
    // The 30th drag was outside the foam, the 60th inside.
    EXPECT_EQ(game.effectTimes("Sounds/rub1.mp3", 0).size(), 1u);
}

TEST_P(BathTest, LiftingTheFingerDoesNotDropTheTowel) {
    pourShampoo();
    rubFoam(121);
    rinse();
    tap(530, 80);
    // Two separate touches of ten moves each. A count of 20 shows that the second one drives the
    // towel without another tap on its button.
    drag(100, 100, 200, 100, 10);
    drag(400, 300, 300, 300, 10);
    EXPECT_TRUE(bath->towelActive);
    EXPECT_EQ(bath->towelRubCount, 20);
    EXPECT_EQ(bath->towel->position(), px(300, 300));
}

TEST_P(BathTest, TheRinseTickGoesOnAfterTheBathIsDry) {
    pourShampoo();
    rubFoam(121);
    rinse();
    // The tick comes once a second, so 3 s add exactly 3. Comparing floats for equality works here
    // because small whole numbers are represented exactly.
    float count = bath->rinseCount;
    game.advance(3);
    EXPECT_EQ(bath->rinseCount, count + 3);
    EXPECT_FALSE(eyesClosed()) << "the baby blinks again";
}

// Once its move starts, a leaving bath plays nothing more and silences what it started.
TEST_P(BathTest, LeavingDuringThePourOrTheShowerStopsThemAtOnce) {
    // At 1.5 s the pour is between its first and second drop, and the shower still has its sound
    // to come at 2 s; at 3 s that sound is already playing. Both pending and running sounds are
    // thus covered.
    const struct {
        bool shower;
        double after;  // seconds from the tool's tap to the navigation tap
        Point nav;     // design position of back or forward
    } cases[] = {{false, 1.5, {76.8f, 787.2f}}, {true, 1.5, {563.2f, 787.2f}}, {true, 3, {563.2f, 787.2f}}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << (c.shower ? "shower" : "pour") << " left after " << c.after << " s");
        showBath();
        if (c.shower) {
            pourShampoo();
            rubFoam(121);
            tap(280, 130);
        } else {
            tap(100, 120);
        }
        game.advance(c.after);
        if (c.after >= 3) {
            ASSERT_EQ(game.effectTimes("Sounds/shower.mp3").size(), 1u) << "the shower runs";
        }
        game.clearSounds();
        RefPtr<GamePlayScenebath> left(bath.get());  // kept, to see that its runs stop
        tap(c.nav.x, c.nav.y);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        game.advance(1.2);
        EXPECT_TRUE(c.shower ? static_cast<bool>(game.runningLayer<GamePlaySceneSpa_1>())
                             : static_cast<bool>(game.runningLayer<SelectionScene>()));
        // One scene on the stack means that the bath was replaced and does not wait beneath the
        // next screen.
        EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
        int foam = left->foam->opacity();
        // Ten seconds outlast the whole rinse, whose last tick is due 8 s after the tap, so a tick
        // that survived the change of scene would lower the foam in the shower cases.
        game.advance(10);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        EXPECT_EQ(int{left->foam->opacity()}, foam) << "no rinse once the bath is gone";
        EXPECT_EQ(left->numberOfRunningActions(), 0u);
        // The log only tells what was started, so the sounds still playing are looked at as well.
        for (const auto& [id, name] : game.audio().liveEffects()) {
            EXPECT_NE(name, "Sounds/shower.mp3") << "the water still runs";
            EXPECT_NE(name, "Sounds/shampoo.mp3");
        }
    }
}

// The same bath on a window that is drawn.
class BathDrawnTest : public BathTest {
  protected:
    BathDrawnTest() : BathTest(true) {}
    void SetUp() override {
        // The base set-up has to run first, because the host's answer below needs a bath with its
        // cover up.
        BathTest::SetUp();
        game.host("returnFromAD");  // the cover would hide the bath
        game.frames(1);
    }
};

TEST_P(BathDrawnTest, TheShowerWaterFallsOnTheFoam) {
    pourShampoo();
    rubFoam(121);
    tap(280, 130);
    game.advance(2.15);  // the water starts 2 s after the tap
    // Taken just after the water starts and again 0.6 s later. y grows upwards, so falling water
    // has a lower mean height in the second sample.
    ShowerWater early(game, bath->shower);
    game.advance(0.6);
    ShowerWater later(game, bath->shower);
    EXPECT_GT(later.countInside(ShowerWater::onWindow(bath->foam)), 1000) << "water pixels on the foam";
    EXPECT_LT(later.meanY(), early.meanY() - 30) << "the water falls from the shower head";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BathTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, BathDrawnTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

}  // namespace

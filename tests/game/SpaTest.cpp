#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "GamePlaySceneDress.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "ShowerWater.h"
#include "Utils.h"
#include "WindowSizeTest.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

// Design positions (640 x 960 units) of the buttons.
struct Button {
    const char* name;
    float x, y;
};
const Button kSoap{"soap", 80, 60};
const Button kShower{"shower", 240, 170};
const Button kTowel{"towel", 380, 80};
const Button kPimple{"pimple", 550, 80};
const Button kForward{"forward", 563.2f, 787.2f};
const Button kBack{"back", 76.8f, 787.2f};

class SpaTest : public WindowSizeTest {
  protected:
    explicit SpaTest(bool draw = false) : WindowSizeTest(draw) {}

    void SetUp() override {
        game.settings().setBoolForKey("first_character", true);
        game.settings().setBoolForKey("second_character", false);
        showSpa();
    }
    void showSpa() {
        game.show(GamePlaySceneSpa_1::sceneWithArr(Array::createWithCapacity(2001)));
        spa = game.screen<GamePlaySceneSpa_1>();
        ASSERT_TRUE(spa);
        game.clearSounds();
    }

    void tapButton(const Button& b) { tap(b.x, b.y); }
    long count(const std::string& file) const {
        auto e = game.effects();
        return std::count(e.begin(), e.end(), file);
    }
    bool eyesClosed() const { return GameHarness::eyesClosed(spa->baby()); }
    // One touch, away from the buttons, that rubs `n` times inside the foam's box.
    void rub(int n) {
        down(300, 490);
        for (int i = 0; i < n; ++i)
            move(i % 2 ? 260.0f : 360.0f, 470.0f + (i % 3) * 20);
        up(300, 490);
    }
    void soapFace() {
        tapButton(kSoap);
        rub(121);
    }
    void rinse() {
        tapButton(kShower);
        game.advance(8.1);
    }
    void dry() {
        tapButton(kTowel);
        drag(100, 300, 500, 300, 100);
    }
    // Where the finger goes, on the window, so that the remover's tip (30 units left of the
    // finger and 80 up, in the scene's space) lands on pimple i.
    Point fingerFor(int i) const {
        Point tip = spa->convertToNodeSpace(centreOnWindow(spa->pimples[i]));
        return spa->convertToWorldSpace({tip.x + Utils::getWidth(30), tip.y - Utils::getHeight(80)});
    }
    // The face overlays together: where the foam and the dust lie on the window.
    Rect faceOnWindow() const {
        Rect foam = onWindow(spa->foam), dust = onWindow(spa->dust);
        float x0 = std::min(foam.minX(), dust.minX()), y0 = std::min(foam.minY(), dust.minY());
        return {x0, y0, std::max(foam.maxX(), dust.maxX()) - x0, std::max(foam.maxY(), dust.maxY()) - y0};
    }

    ScreenRef<GamePlaySceneSpa_1> spa;
};

TEST_P(SpaTest, TheWholeSpaPlayedByTouches) {
    EXPECT_EQ(spa->dust->opacity(), 255);
    for (Node* pimple : spa->pimples)
        EXPECT_EQ(pimple->opacity(), 255);
    EXPECT_EQ(spa->foam->opacity(), 0);
    Node* body = spa->baby()->bodyContainer->getChildByTag(CharacterLayer::kBodyTag);
    ASSERT_TRUE(body);
    EXPECT_EQ(spa->foam->parent(), body->parent());
    EXPECT_GT(spa->foam->zOrder(), body->zOrder()) << "the foam lies on the face, not under it";
    EXPECT_FALSE(spa->forwardItem()->isVisible());
    EXPECT_TRUE(spa->backButton()->isVisible());
    EXPECT_GT(spa->soapButton->numberOfRunningActions(), 0u) << "the soap button pulses";

    // Soap: 120 counted rubs bring the foam to 240, the 121st completes it; lifting keeps the count.
    tapButton(kSoap);
    EXPECT_TRUE(spa->soap->isVisible());
    EXPECT_TRUE(eyesClosed());
    EXPECT_EQ(spa->soapButton->numberOfRunningActions(), 0u);
    rub(60);
    rub(60);
    EXPECT_EQ(spa->foam->opacity(), 240);
    EXPECT_FALSE(spa->showerEnabled);
    rub(1);
    EXPECT_EQ(spa->foam->opacity(), 255);
    EXPECT_FALSE(spa->soapEnabled);
    EXPECT_TRUE(spa->showerEnabled);
    EXPECT_GT(spa->showerButton->numberOfRunningActions(), 0u);
    EXPECT_EQ(count("Sounds/rub1.mp3"), 3);

    // Shower: ticks from 3 s take the foam down 50 a second; the dust goes with the first tick and
    // turns transparent with the foam, when the drops appear.
    double t1 = game.now() + 1.0 / 60;  // the touch lands in the next frame
    tapButton(kShower);
    EXPECT_TRUE(spa->shower->isVisible());
    const int expectedFoam[] = {205, 155, 105, 55, 5, 0};
    game.advance(2.9 - 1.0 / 60);
    for (int k = 0; k < 6; ++k) {
        game.advance(0.2);
        EXPECT_EQ(spa->foam->opacity(), expectedFoam[k]) << "at " << 3 + k << " s";
        EXPECT_FALSE(spa->dust->isVisible()) << "at " << 3 + k << " s";
        EXPECT_EQ(spa->dust->opacity(), k == 5 ? 0 : 255) << "at " << 3 + k << " s";
        EXPECT_EQ(spa->drops->opacity(), k == 5 ? 255 : 0) << "at " << 3 + k << " s";
        EXPECT_EQ(spa->towelEnabled, k == 5) << "at " << 3 + k << " s";
        if (k < 5) game.advance(0.8);
    }
    EXPECT_GT(spa->towelButton->numberOfRunningActions(), 0u);
    EXPECT_TRUE(outOfSight(spa->soap)) << "the soap has left";
    EXPECT_FALSE(eyesClosed());
    EXPECT_NEAR(game.effectTimes("Sounds/shower.mp3", t1).at(0), 2, 1e-3);
    EXPECT_NEAR(game.effectTimes("Sounds/oyeahh.mp3", t1).at(0), 8, 1e-3);

    // Towel: the drops lose 20 at every 15th drag, over two touches, and go at the 100th.
    game.clearSounds();
    tapButton(kTowel);
    EXPECT_TRUE(spa->towelActive);
    down(100, 300);
    for (int i = 1; i <= 100; ++i) {
        if (i == 50) {
            up(150, 300);
            down(100, 400);
        }
        move(static_cast<float>(100 + i), 300);
        if (i % 15 == 0 && i < 100) {
            EXPECT_EQ(spa->drops->opacity(), 255 - 20 * (i / 15)) << "drag " << i;
        }
    }
    up(200, 300);
    EXPECT_EQ(spa->drops->opacity(), 0);
    EXPECT_EQ(count("Sounds/rub.mp3"), 6);
    EXPECT_FALSE(spa->towelEnabled);
    EXPECT_TRUE(spa->pimpleEnabled);
    EXPECT_GT(spa->pimpleButton->numberOfRunningActions(), 0u);
    game.advance(0.6);
    EXPECT_TRUE(outOfSight(spa->towel)) << "the towel has left";

    // Pimples, last first: each cries once; forward shows with the sixth.
    tapButton(kPimple);
    EXPECT_TRUE(spa->pimpleRemover->isVisible());
    down(300, 250);
    for (int i = 5; i >= 0; --i) {
        EXPECT_FALSE(spa->forwardItem()->isVisible()) << "before pimple " << i;
        moveTo(fingerFor(i));
        EXPECT_FALSE(spa->pimples[i]->isVisible()) << "pimple " << i;
        EXPECT_EQ(count("Sounds/oouch.mp3"), 6 - i);
    }
    up(300, 250);
    EXPECT_TRUE(spa->forwardItem()->isVisible());
    EXPECT_FALSE(spa->pimpleEnabled);
    game.advance(1.1);
    EXPECT_TRUE(outOfSight(spa->pimpleRemover)) << "the remover has left";

    // Forward replaces the spa with the dress-up.
    tapButton(kForward);
    EXPECT_EQ(game.effects().back(), "Sounds/Selection.mp3");
    EXPECT_EQ(spa->handOverArray()->capacity(), 2002u);
    game.advance(1.2);
    EXPECT_TRUE(game.runningLayer<GamePlaySceneDress>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

TEST_P(SpaTest, TheShowerParksInSightClearOfTheFaceAndTheForwardButton) {
    soapFace();
    rinse();
    game.advance(1);  // its 0.7 s move is over
    Rect shower = onWindow(spa->shower);
    EXPECT_TRUE(spa->shower->isVisible());
    EXPECT_EQ(spa->shower->opacity(), 255);
    EXPECT_TRUE(window().intersectsRect(shower)) << "it stays in sight";
    EXPECT_GT(shower.maxX(), window().maxX()) << "it rests against the right edge";
    EXPECT_FALSE(shower.intersectsRect(faceOnWindow())) << "the face is free for the towel and the remover";
    EXPECT_FALSE(shower.intersectsRect(onWindow(spa->forwardItem()))) << "it would hide the forward button";
}

TEST_P(SpaTest, ButtonsBeforeTheirStepDoNothing) {
    auto expectDead = [this](std::initializer_list<Button> buttons, const char* when) {
        for (const Button& b : buttons) {
            game.clearSounds();
            tapButton(b);
            EXPECT_TRUE(game.effects().empty()) << b.name << " " << when;
        }
    };
    expectDead({kShower, kTowel, kPimple, kForward}, "at the start");
    game.advance(1.2);
    EXPECT_EQ(game.runningLayer<GamePlaySceneSpa_1>(), spa) << "a hidden forward button leads nowhere";
    EXPECT_FALSE(spa->shower->isVisible());
    soapFace();
    expectDead({kTowel, kPimple}, "after the soap");
    rinse();
    expectDead({kPimple}, "while drying");
    EXPECT_FALSE(spa->towel->isVisible());
    EXPECT_FALSE(spa->pimpleRemover->isVisible());
}

// Each shelf button, when its step comes, pulses by its own factor from its resting size.
TEST_P(SpaTest, EachToolButtonPulsesByItsOwnFactor) {
    expectToolPulses({
        {"soap", spa->soapButton, 1.07f, [] {}},
        {"shower", spa->showerButton, 1.05f, [this] { soapFace(); }},
        {"towel", spa->towelButton, 1.07f, [this] { rinse(); }},
        {"pimple", spa->pimpleButton, 1.07f, [this] { dry(); }},
    });
}

// The shower waits off the right edge and slides in from there onto the face.
TEST_P(SpaTest, TheShowerSlidesInFromItsStartingPoint) {
    EXPECT_EQ(spa->shower->position(), px(900, 500));
    EXPECT_FALSE(spa->shower->isVisible());
    soapFace();
    tapButton(kShower);
    EXPECT_TRUE(spa->shower->isVisible());
    game.advance(0.35 - 1.0 / 60);  // half-way: the tap's touch landed a frame ago
    Point half = spa->shower->position();
    EXPECT_NEAR(half.x, px(700, 525).x, px(2, 0).x);
    EXPECT_NEAR(half.y, px(700, 525).y, px(0, 2).y);
    game.advance(0.4);
    EXPECT_EQ(spa->shower->position(), px(500, 550));
}

TEST_P(SpaTest, ATappedButtonStopsPulsingAtItsRestingSize) {
    float resting = spa->soapButton->scaleY();
    game.advance(0.6);  // half-way up its first grow
    ASSERT_GT(spa->soapButton->scaleY(), resting * 1.02f);
    tapButton(kSoap);
    EXPECT_EQ(spa->soapButton->numberOfRunningActions(), 0u);
    EXPECT_NEAR(spa->soapButton->scaleX(), spa->showerButton->scaleX(), 1e-5f);
    EXPECT_NEAR(spa->soapButton->scaleY(), resting, 1e-5f);
}

TEST_P(SpaTest, TheSoapCountsOnlyInsideTheFoamAndStaysInHandAcrossTouches) {
    tapButton(kSoap);
    drag(200, 700, 450, 700, 20);  // above the face
    EXPECT_EQ(spa->soap->position(), px(450, 700));
    EXPECT_EQ(spa->soapRubCount, 0);
    EXPECT_EQ(spa->foam->opacity(), 0);
    rub(10);
    rub(10);
    EXPECT_TRUE(spa->soapActive);
    EXPECT_EQ(spa->soapRubCount, 20);
    EXPECT_EQ(spa->foam->opacity(), 40);
}

// Under a banner the layer is squeezed towards the bottom: touches must be taken in its space.
TEST_P(SpaTest, UnderABannerTheToolsWorkWhereTheyAreDrawn) {
    for (int banner : {96, 200}) {
        bannerOf(banner);
        showSpa();
        ASSERT_LT(spa->scaleY(), 1.0f) << banner;
        Rect button = onWindow(spa->soapButton);
        tapAt({button.midX(), button.minY() + 2});  // the lower strip of the button as drawn
        ASSERT_TRUE(spa->soapActive) << "banner " << banner;

        // The soap under the finger, and the foam built where it is drawn, down to its lower edge.
        Rect foam = onWindow(spa->foam);
        Point finger{foam.midX(), foam.minY() + 2};
        game.drag(finger.x, finger.y, finger.x, finger.y, 3);
        EXPECT_NEAR(centreOnWindow(spa->soap).x, finger.x, 0.5) << "banner " << banner;
        EXPECT_NEAR(centreOnWindow(spa->soap).y, finger.y, 0.5) << "banner " << banner;
        EXPECT_EQ(spa->soapRubCount, 3) << "banner " << banner;
        EXPECT_EQ(spa->foam->opacity(), 6) << "banner " << banner;

        // The remover's tip takes a pimple where it is drawn.
        spa->soapActive = false;
        spa->pimpleEnabled = true;
        tapButton(kPimple);
        Point onPimple = fingerFor(3);
        game.drag(onPimple.x, onPimple.y, onPimple.x, onPimple.y, 1);
        EXPECT_EQ(spa->pimpleHits[3], 1) << "banner " << banner;
        EXPECT_FALSE(spa->pimples[3]->isVisible()) << "banner " << banner;
    }
}

TEST_P(SpaTest, ASecondTouchOnAPimpleGivesNoSecondCry) {
    soapFace();
    rinse();
    dry();
    tapButton(kPimple);
    Point f = fingerFor(2);
    game.drag(f.x, f.y, f.x, f.y, 1);
    game.drag(f.x, f.y, f.x, f.y, 1);
    EXPECT_EQ(count("Sounds/oouch.mp3"), 1);
    EXPECT_EQ(spa->pimpleHits[2], 2);
    EXPECT_EQ(spa->pimples[1]->opacity(), 255);
    EXPECT_FALSE(spa->forwardItem()->isVisible());
}

// Once its move starts, a leaving spa plays nothing more and silences what it started.
TEST_P(SpaTest, BackBuildsAFreshBathAndStopsTheShowerAtOnce) {
    for (double after : {1.5, 3.0, 7.5}) {
        SCOPED_TRACE(testing::Message() << "left " << after << " s into the shower");
        showSpa();
        soapFace();
        tapButton(kShower);
        game.advance(after);
        if (after >= 3) {
            ASSERT_EQ(game.effectTimes("Sounds/shower.mp3").size(), 1u) << "the shower runs";
        }
        game.clearSounds();
        tapButton(kBack);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        EXPECT_EQ(spa->handOverArray()->capacity(), 2002u);
        game.advance(1.2);
        auto* bath = game.runningLayer<GamePlayScenebath>();
        ASSERT_TRUE(bath);
        EXPECT_TRUE(bath->shampooEnabled) << "the bath starts again at the shampoo";
        EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
        game.advance(10);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        for (const auto& [id, name] : game.audio().liveEffects())
            EXPECT_NE(name, "Sounds/shower.mp3") << "the water still runs";
    }
}

TEST_P(SpaTest, WithoutAChosenBabyTheSpaStillRunsSafely) {
    game.settings().setBoolForKey("first_character", false);
    showSpa();
    EXPECT_TRUE(game.logged("face spa: the baby has no face overlay with tag 1111"));
    tapButton(kSoap);
    rub(5);
    EXPECT_EQ(spa->soapRubCount, 0) << "no foam to rub";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

// The same spa on a window that is drawn.
class SpaDrawnTest : public SpaTest {
  protected:
    SpaDrawnTest() : SpaTest(true) {}
};

TEST_P(SpaDrawnTest, TheShowerWaterFallsOnTheFace) {
    soapFace();
    tapButton(kShower);
    game.advance(2.15);  // the water starts 2 s after the tap
    ShowerWater early(game, spa->shower);
    game.advance(0.6);
    ShowerWater later(game, spa->shower);
    Rect face = ShowerWater::onWindow(spa->foam);
    EXPECT_GT(later.countInside(face), 1000) << "water pixels on the face";
    EXPECT_LT(later.meanY(), early.meanY() - 30) << "the water falls from the shower head";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaDrawnTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

}  // namespace

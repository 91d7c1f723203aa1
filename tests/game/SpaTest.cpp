#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GamePlaySceneDress.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "ShowerWater.h"
#include "Utils.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

struct Button {
    const char* name;
    float x, y;
};
// On a 640x960 window design units are pixels, so these are the design positions.
const Button kSoap{"soap", 80, 60};
const Button kShower{"shower", 240, 170};
const Button kTowel{"towel", 380, 80};
const Button kPimple{"pimple", 550, 80};
const Button kForward{"forward", 563.2f, 787.2f};
const Button kBack{"back", 76.8f, 787.2f};

class SpaTest : public ::testing::Test {
  protected:
    explicit SpaTest(GameHarness::Options options = {}) : game(options) {}

    void SetUp() override {
        game.settings().setBoolForKey("first_character", true);
        game.settings().setBoolForKey("second_character", false);
        game.show(GamePlaySceneSpa_1::sceneWithArr(Array::createWithCapacity(2001)));
        spa = game.runningLayer<GamePlaySceneSpa_1>();
        ASSERT_TRUE(spa);
        game.clearSounds();
    }

    void tap(const Button& b) { game.tap(b.x, b.y); }
    long count(const std::string& file) const {
        auto e = game.effects();
        return std::count(e.begin(), e.end(), file);
    }
    bool eyesClosed() const { return GameHarness::eyesClosed(spa->baby()); }
    // One touch, away from the buttons, that rubs `n` times inside the foam's box.
    void rub(int n) {
        game.down(300, 490);
        for (int i = 0; i < n; ++i)
            game.move(i % 2 ? 260.0f : 360.0f, 470.0f + (i % 3) * 20);
        game.up(300, 490);
    }
    void soapFace() {
        tap(kSoap);
        rub(121);
    }
    void rinse() {
        tap(kShower);
        game.advance(8.1);
    }
    void dry() {
        tap(kTowel);
        game.drag(100, 300, 500, 300, 100);
    }
    // Where the finger goes so that the remover's tip lands on pimple i.
    Point fingerFor(int i) const {
        Rect box = spa->pimples[i]->boundingBox();
        return {box.midX() + 30, box.midY() - 80};
    }

    GameHarness game;
    GamePlaySceneSpa_1* spa = nullptr;
};

TEST_F(SpaTest, TheWholeSpaPlayedByTouches) {
    EXPECT_EQ(spa->dust->opacity(), 255);
    for (Node* pimple : spa->pimples)
        EXPECT_EQ(pimple->opacity(), 255);
    EXPECT_EQ(spa->foam->opacity(), 0);
    EXPECT_FALSE(spa->forwardItem()->isVisible());
    EXPECT_TRUE(spa->backButton()->isVisible());
    EXPECT_GT(spa->soapButton->numberOfRunningActions(), 0u) << "the soap button pulses";

    // Soap: 120 counted rubs bring the foam to 240, the 121st completes it; lifting keeps the count.
    tap(kSoap);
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
    tap(kShower);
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
    EXPECT_FALSE(eyesClosed());
    EXPECT_NEAR(game.effectTimes("Sounds/shower.mp3", t1).at(0), 2, 1e-3);
    EXPECT_NEAR(game.effectTimes("Sounds/oyeahh.mp3", t1).at(0), 8, 1e-3);
    game.advance(1);
    EXPECT_EQ(spa->shower->position(), (Point{Utils::getWidth(800), Utils::getHeight(800)}));
    EXPECT_TRUE(spa->shower->isVisible());
    EXPECT_EQ(spa->shower->opacity(), 255);

    // Towel: the drops lose 20 at every 15th drag, over two touches, and go at the 100th.
    game.clearSounds();
    tap(kTowel);
    EXPECT_TRUE(spa->towelActive);
    game.down(100, 300);
    for (int i = 1; i <= 100; ++i) {
        if (i == 50) {
            game.up(150, 300);
            game.down(100, 400);
        }
        game.move(static_cast<float>(100 + i), 300);
        if (i % 15 == 0 && i < 100) {
            EXPECT_EQ(spa->drops->opacity(), 255 - 20 * (i / 15)) << "drag " << i;
        }
    }
    game.up(200, 300);
    EXPECT_EQ(spa->drops->opacity(), 0);
    EXPECT_EQ(count("Sounds/rub.mp3"), 6);
    EXPECT_FALSE(spa->towelEnabled);
    EXPECT_TRUE(spa->pimpleEnabled);
    EXPECT_GT(spa->pimpleButton->numberOfRunningActions(), 0u);

    // Pimples, last first: each cries once; forward shows with the sixth.
    tap(kPimple);
    EXPECT_TRUE(spa->pimpleRemover->isVisible());
    game.down(300, 250);
    for (int i = 5; i >= 0; --i) {
        EXPECT_FALSE(spa->forwardItem()->isVisible()) << "before pimple " << i;
        Point f = fingerFor(i);
        game.move(f.x, f.y);
        EXPECT_FALSE(spa->pimples[i]->isVisible()) << "pimple " << i;
        EXPECT_EQ(count("Sounds/oouch.mp3"), 6 - i);
    }
    game.up(300, 250);
    EXPECT_TRUE(spa->forwardItem()->isVisible());
    EXPECT_FALSE(spa->pimpleEnabled);

    // Forward replaces the spa with the dress-up.
    tap(kForward);
    EXPECT_EQ(game.effects().back(), "Sounds/Selection.mp3");
    EXPECT_EQ(spa->handOverArray()->capacity(), 2002u);
    game.advance(1.2);
    EXPECT_TRUE(game.runningLayer<GamePlaySceneDress>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

TEST_F(SpaTest, ButtonsBeforeTheirStepDoNothing) {
    auto expectDead = [this](std::initializer_list<Button> buttons, const char* when) {
        for (const Button& b : buttons) {
            game.clearSounds();
            tap(b);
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

TEST_F(SpaTest, TheSoapCountsOnlyInsideTheFoamAndStaysInHandAcrossTouches) {
    tap(kSoap);
    game.drag(200, 700, 450, 700, 20);  // above the face
    EXPECT_EQ(spa->soap->position(), (Point{450, 700}));
    EXPECT_EQ(spa->soapRubCount, 0);
    EXPECT_EQ(spa->foam->opacity(), 0);
    rub(10);
    rub(10);
    EXPECT_TRUE(spa->soapActive);
    EXPECT_EQ(spa->soapRubCount, 20);
    EXPECT_EQ(spa->foam->opacity(), 40);
}

TEST_F(SpaTest, ASecondTouchOnAPimpleGivesNoSecondCry) {
    soapFace();
    rinse();
    dry();
    tap(kPimple);
    Point f = fingerFor(2);
    game.drag(f.x, f.y, f.x, f.y, 1);
    game.drag(f.x, f.y, f.x, f.y, 1);
    EXPECT_EQ(count("Sounds/oouch.mp3"), 1);
    EXPECT_EQ(spa->pimpleHits[2], 2);
    EXPECT_EQ(spa->pimples[1]->opacity(), 255);
    EXPECT_FALSE(spa->forwardItem()->isVisible());
}

TEST_F(SpaTest, BackBuildsAFreshBathAndTheShowerEndsWithTheSpa) {
    soapFace();
    tap(kShower);
    game.advance(3);
    ASSERT_EQ(game.effectTimes("Sounds/shower.mp3").size(), 1u) << "the shower runs";
    tap(kBack);
    EXPECT_EQ(game.effects().back(), "Sounds/Selection.mp3");
    EXPECT_EQ(spa->handOverArray()->capacity(), 2002u);
    game.advance(1.2);
    auto* bath = game.runningLayer<GamePlayScenebath>();
    ASSERT_TRUE(bath);
    EXPECT_TRUE(bath->shampooEnabled) << "the bath starts again at the shampoo";
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
    game.clearSounds();
    game.advance(10);
    EXPECT_TRUE(game.effects().empty()) << "no shower return once the spa is gone";
}

TEST_F(SpaTest, WithoutAChosenBabyTheSpaStillRunsSafely) {
    game.settings().setBoolForKey("first_character", false);
    game.show(GamePlaySceneSpa_1::sceneWithArr(Array::createWithCapacity(2001)));
    spa = game.runningLayer<GamePlaySceneSpa_1>();
    ASSERT_TRUE(spa);
    EXPECT_TRUE(game.logged("face spa: the baby has no face overlay with tag 1111"));
    tap(kSoap);
    rub(5);
    EXPECT_EQ(spa->soapRubCount, 0) << "no foam to rub";
}

// The same spa on a window that is drawn.
class SpaDrawnTest : public SpaTest {
  protected:
    SpaDrawnTest() : SpaTest({640, 960, true, 0}) {}
};

TEST_F(SpaDrawnTest, TheShowerWaterFallsOnTheFace) {
    soapFace();
    tap(kShower);
    game.advance(2.15);  // the water starts 2 s after the tap
    ShowerWater early(game, spa->shower);
    game.advance(0.6);
    ShowerWater later(game, spa->shower);
    Rect face = ShowerWater::onWindow(spa->foam);
    EXPECT_GT(later.countInside(face), 1000) << "water pixels on the face";
    EXPECT_LT(later.meanY(), early.meanY() - 30) << "the water falls from the shower head";
}

}  // namespace

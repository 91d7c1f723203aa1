/*
 * Covers the bath with a loading picture until the host answers the advertisement request or five
 * seconds pass, then leads through washing the baby. Enabled flags open the steps in turn, and
 * active flags tell touchMoved which tool follows the finger. The shampoo pour and the shower run
 * by themselves after one tap, while the hand and the towel need rubbing, with progress kept in
 * the opacity of the foam and the drops. The last towel move shows the forward button, which leads
 * to the face spa; back returns to the baby choice.
 */
#include "GamePlayScenebath.h"

#include "GamePlaySceneSpa_1.h"
#include "Music.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/base/Log.h"

using namespace engine;

RefPtr<GamePlayScenebath> GamePlayScenebath::create(Array* array) {
    return makeRef<GamePlayScenebath>(array);
}

RefPtr<Scene> GamePlayScenebath::sceneWithArr(Array* array) {
    return Scene::withLayer<GamePlayScenebath>(array);
}

// The callback group holds this object as its target, so it has to go before the object does.
GamePlayScenebath::~GamePlayScenebath() {
    PlatformBridge::removeCallbackGroup("AdSelectors");
}

bool GamePlayScenebath::init(Array* array) {
    if (!Layer::init()) return false;
    showImage();
    shampooEnabled = handEnabled = handActive = showerEnabled = towelEnabled = towelActive = false;
    handRubCount = towelRubCount = 0;
    rinseCount = 0;
    setUpBathroomFrame(array);
    bottomShelfItem();
    shampooBottle = addSprite("Bath/shampoo.png", 230, 800, 7);
    shampooBottle->setVisible(false);
    shower = addSprite("Bath/shower copy.png", 800, 500, 8);
    shower->setVisible(false);
    towel = addSprite("Bath/towel.png", 380, 500, 9);
    towel->setVisible(false);
    foam = addSprite("Bath/bubbles.png", 313, 590, 4);
    foam->setOpacity(0);
    hand = addSprite("Bath/hand.png", 300, 500, 4);
    hand->setVisible(false);
    drops = addSprite("Bath/drops.png", 270, 580, 4);
    drops->setOpacity(0);
    fitBelowBanner();
    return true;
}

void GamePlayScenebath::showImage() {
    RefPtr<Sprite> cover = Sprite::create("AdLoad.png");
    Utils::makeMultiResolution(cover);
    cover->setPosition(fraction(0.5, 0.5));
    // The high z keeps the cover above the sprites that init adds afterwards; the tag lets either
    // way of removal find it.
    addChild(cover, 10000000, kCoverTag);
    PlatformBridge::removeCallbackGroup("AdSelectors");
    // Registered before the request is sent, so that even an immediate answer finds its handler.
    PlatformBridge::addCallback("AdSelectors", "returnFromAD", &GamePlayScenebath::returnFromAD, this);
    RefPtr<Dictionary> params = Dictionary::create();
    params->setString("bundleid", "loadADMob");
    PlatformBridge::sendMessage("loadAdMobInterstitial", params);
    schedule(&GamePlayScenebath::interstitialTimedOut, 0, 0, kInterstitialWaitSeconds);
}

// The host's answer: it ends the wait as well, so the timeout does not run for a cover that is
// already gone.
void GamePlayScenebath::returnFromAD(Node*, Dictionary*) {
    unschedule(&GamePlayScenebath::interstitialTimedOut);
    removeChildByTag(kCoverTag, true);
}

void GamePlayScenebath::interstitialTimedOut() {
    Log::print("no answer to the interstitial request after %g s; the loading cover goes",
               static_cast<double>(kInterstitialWaitSeconds));
    removeChildByTag(kCoverTag, true);
    // The bath is in view now; an answer that comes later must not touch it.
    PlatformBridge::removeCallbackGroup("AdSelectors");
}

void GamePlayScenebath::bottomShelfItem() {
    shampooButton = addSprite("Bath/button/shampooBtn.png", 100, 120, 10);
    shampooEnabled = true;
    startToolPulse(shampooButton, 1.07f);
    showerButton = addSprite("Bath/button/showerBtn.png", 280, 130, 10);
    towelButton = addSprite("Bath/button/towelBtn.png", 530, 80, 10);
}

bool GamePlayScenebath::touchBegan(Touch& touch) {
    logTouch(touch.location());
    Point p = touchInLayer(touch);
    // The hand has to be picked up anew by each touch; towelActive is left alone, so wiping
    // carries on in the next touch without another tap.
    handActive = false;
    if (shampooEnabled && shampooButton->boundingBox().containsPoint(p)) {
        Music::playSound("Sounds/Selection.mp3");
        stopToolPulse(shampooButton);
        shampooEnabled = false;
        towelActive = false;
        applyShampoo();
    }
    if (handEnabled) {
        // The hand needs no aim: any touch picks it up again.
        Music::playSound("Sounds/Selection.mp3");
        hand->stopAllActions();
        character->closeEyeMouth();
        handActive = true;
        shampooEnabled = false;
        towelActive = false;
    }
    if (showerEnabled && showerButton->boundingBox().containsPoint(p)) {
        Music::playSound("Sounds/Selection.mp3");
        stopToolPulse(showerButton);
        showerEnabled = false;
        applyShower();
        handActive = false;
        towelActive = false;
    }
    if (towelEnabled && towelButton->boundingBox().containsPoint(p)) {
        Music::playSound("Sounds/Selection.mp3");
        stopToolPulse(towelButton);
        towel->setVisible(true);
        handActive = false;
        towelActive = true;
    }
    return true;
}

void GamePlayScenebath::touchMoved(Touch& touch) {
    touchPoint = touchInLayer(touch);
    if (handActive && handEnabled) {
        hand->setPosition(touchPoint);
        // Moves outside the foam count as well, so the rub sound is skipped when the 30th, 60th or
        // 90th move falls beside it; the foam itself grows only on moves inside its box.
        ++handRubCount;
        if (foam->boundingBox().containsPoint(touchPoint)) {
            // From opacity 0, 120 moves inside the foam reach 240, and the next one sets 255,
            // sends the hand away and opens the shower.
            if (foam->opacity() >= 240) {
                foam->setOpacity(255);
                handEnabled = false;
                handActive = false;
                hand->runAction(Spawn::create({MoveTo::create(0.5, design(900, 725)), FadeOut::create(1.0)}));
                if (!showerEnabled) {
                    showerEnabled = true;
                    startToolPulse(showerButton, 1.05f);
                }
            } else {
                if (handRubCount <= 99 && handRubCount % 30 == 0) playToolSound("Sounds/rub1.mp3");
                // The branch above takes 240 and up, so the highest sum here is 241 and the cast
                // loses nothing.
                foam->setOpacity(static_cast<uint8_t>(foam->opacity() + 2));
            }
        }
    }
    if (towelActive && towelEnabled) {
        towel->setPosition(touchPoint);
        ++towelRubCount;
        // The 100th move ends the drying wherever the towel is. Before that the drops lose 30 at
        // every 15th move: 255 becomes 225 at move 15 and 75 at move 90.
        if (towelRubCount >= 100) {
            drops->setOpacity(0);
            towelEnabled = false;
            towelActive = false;
            towel->runAction(MoveTo::create(0.5, design(900, 600)));
            nextItem->setVisible(true);
        } else if (towelRubCount % 15 == 0) {
            playToolSound("Sounds/rub.mp3");
            drops->setOpacity(static_cast<uint8_t>(std::max(0, drops->opacity() - 30)));
        }
    }
}

void GamePlayScenebath::touchEnded(Touch&) {
    handActive = false;
}
void GamePlayScenebath::touchCancelled(Touch&) {
    handActive = false;
}

void GamePlayScenebath::applyShampoo() {
    shampooBottle->setVisible(true);
    // Builds a separate action for each place in the sequence. Drops fall after 1, 2 and 3
    // seconds, and the bottle leaves after 4.
    auto drop = [this] { return CallFunc::create(this, &GamePlayScenebath::dropshampooMove); };
    runAction(
        Sequence::create({DelayTime::create(1), drop(), DelayTime::create(1), drop(), DelayTime::create(1), drop(),
                          DelayTime::create(1), CallFunc::create(this, &GamePlayScenebath::shampooBack)}));
}

void GamePlayScenebath::dropshampooMove() {
    Sprite* drop = addSprite("Bath/shampoo drop copy.png", 300, 820, 7);
    playToolSound("Sounds/shampoo.mp3");
    drop->runAction(Spawn::create({MoveTo::create(1, design(300, 722)), FadeOut::create(1.2)}));
}

void GamePlayScenebath::shampooBack() {
    shampooBottle->runAction(MoveTo::create(2, design(800, 830)));
    // The hand is ready at once, while the bottle still slides away for two seconds; before this
    // call a touch cannot start the soaping.
    handEnabled = true;
    hand->setVisible(true);
}

void GamePlayScenebath::applyShower() {
    runShower(design(500, 500));
}

// Five calls take full foam from 255 to 5, and the sixth clears it. Subtracting only above 50
// keeps the result from going under zero.
void GamePlayScenebath::faceSpaRemove(float) {
    if (foam->opacity() > 50) {
        foam->setOpacity(static_cast<uint8_t>(foam->opacity() - 50));
        return;
    }
    rinseCount += 1;
    foam->setOpacity(0);
    if (rinseCount == 1) drops->setOpacity(255);
    character->sadMouth();
}

void GamePlayScenebath::showerback() {
    shower->runAction(
        Spawn::create({MoveTo::create(0.7, Point{Utils::getWidth(800), shower->position().y}), FadeOut::create(1)}));
    towelEnabled = true;
    startToolPulse(towelButton, 1.07f);
}

void GamePlayScenebath::forwardButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    Array* handOver = newSceneArray(2001);
    // Replaced rather than pushed: a covered bath would keep its pictures alive for the rest of the game.
    Director::shared().replaceScene(TransitionMoveInR::create(1.0, GamePlaySceneSpa_1::sceneWithArr(handOver)));
}

// No array is handed over on the way back, unlike the way forward.
void GamePlayScenebath::backButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    Director::shared().replaceScene(TransitionMoveInL::create(1.0, SelectionScene::scene()));
}

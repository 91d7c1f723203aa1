/*
 * Runs the face-cleaning steps as a chain of flags: an enabled flag lets a button be tapped, an
 * active flag lets its tool follow the finger. A tap in touchBegan arms a tool, touchMoved hands
 * the finger's position to the three tool rules, and the rule that finishes its step enables the
 * next button. The shower takes no dragging: its tap starts runShower, and showerback opens the
 * towel step. Progress is kept in the overlays' opacity and the rub counts, so it outlasts a
 * lifted finger.
 */
#include "GamePlaySceneSpa_1.h"

#include <algorithm>

#include "GamePlaySceneDress.h"
#include "GamePlayScenebath.h"
#include "Music.h"
#include "Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Stops at zero, because a negative result would wrap in the cast: 15 less 20 gives 0 here, not
// 251.
uint8_t lowered(uint8_t opacity, int by) {
    return static_cast<uint8_t>(std::max(0, opacity - by));
}

}  // namespace

RefPtr<GamePlaySceneSpa_1> GamePlaySceneSpa_1::create(Array* array) {
    return makeRef<GamePlaySceneSpa_1>(array);
}

RefPtr<Scene> GamePlaySceneSpa_1::sceneWithArr(Array* array) {
    return Scene::withLayer<GamePlaySceneSpa_1>(array);
}

bool GamePlaySceneSpa_1::init(Array* array) {
    if (!Layer::init()) return false;
    soapEnabled = soapActive = showerEnabled = towelEnabled = towelActive = pimpleEnabled = pimpleActive = false;
    soapRubCount = towelRubCount = 0;
    std::fill(std::begin(pimpleHits), std::end(pimpleHits), 0);
    rinseCount = 0;
    // The frame comes first: the lines below already use nextItem and character, which this method
    // does not set itself.
    setUpBathroomFrame(array);
    nextItem->setVisible(false);  // shown when the last pimple is gone

    pimpleRemover = addSprite("Spa/pimple_remover_copy.png", 300, 300, 7);
    pimpleRemover->setVisible(false);
    soap = addSprite("Spa/Soap.png", 154, 377, 7);
    soap->setVisible(false);
    shower = addSprite("Spa/shower.png", 900, 500, 8);
    shower->setVisible(false);
    towel = addSprite("Spa/towal.png", 380, 500, 9);
    towel->setVisible(false);
    drops = addSprite("Bath/drops.png", 300, 450, 4);
    drops->setOpacity(0);

    foam = faceOverlay(CharacterLayer::kFoamTag);
    dust = faceOverlay(CharacterLayer::kDustTag);
    dust->setOpacity(255);
    for (int i = 0; i < kPimpleCount; ++i) {
        // Pimple tags lie 100 apart, from kFirstPimpleTag to kFirstPimpleTag + 500. Full opacity
        // marks a pimple as still there, since pimpleRule takes opacity 0 to mean gone.
        pimples[i] = faceOverlay(CharacterLayer::kFirstPimpleTag + 100 * i);
        pimples[i]->setOpacity(255);
    }
    bottomShelfItem();
    fitBelowBanner();
    return true;
}

Node* GamePlaySceneSpa_1::faceOverlay(int tag) {
    if (Node* overlay = character->bodyContainer->getChildByTag(tag)) return overlay;
    // No baby chosen yet: an invisible stand-in keeps the steps safe (they just never finish).
    Log::print("face spa: the baby has no face overlay with tag %d", tag);
    RefPtr<Node> standIn = Node::create();
    standIn->setVisible(false);
    addChild(standIn, 0);
    return standIn.get();
}

void GamePlaySceneSpa_1::bottomShelfItem() {
    soapButton = addSprite("Spa/button/soapBtn.png", 100, 85, 11);
    soapEnabled = true;
    startToolPulse(soapButton, 1.07f);
    showerButton = addSprite("Spa/button/showerBtn.png", 220, 140, 11);
    towelButton = addSprite("Spa/button/towelBtn.png", 380, 80, 10);
    pimpleButton = addSprite("Spa/button/pimpalsBtn.png", 550, 80, 10);
}

// Each button is tested on its own: a touch on two buttons acts on both.
bool GamePlaySceneSpa_1::touchBegan(Touch& touch) {
    logTouch(touch.location());
    Point p = touchInLayer(touch);
    auto hit = [p](bool enabled, Sprite* button) {
        if (!enabled || !button->boundingBox().containsPoint(p)) return false;
        Music::playSound("Sounds/Selection.mp3");
        stopToolPulse(button);
        return true;
    };
    if (hit(soapEnabled, soapButton)) {
        towelActive = false;
        soap->setVisible(true);
        soapActive = true;
        character->closeEyeMouth();
    }
    if (hit(showerEnabled, showerButton)) {
        // Cleared at the tap, so a second tap cannot start another shower; the other tools stay
        // enabled until their work is done.
        showerEnabled = false;
        towelActive = false;
        soapActive = false;
        applyShower();
    }
    if (hit(towelEnabled, towelButton)) {
        towel->setVisible(true);
        soapActive = false;
        towelActive = true;
    }
    if (hit(pimpleEnabled, pimpleButton)) {
        towelActive = false;
        pimpleRemover->setVisible(true);
        pimpleActive = true;
    }
    return true;
}

void GamePlaySceneSpa_1::touchMoved(Touch& touch) {
    touchPoint = touchInLayer(touch);
    // At most one rule acts on a move, as each step is enabled only after the one before it is
    // closed. pimpleRule shifts touchPoint for its own use, which does not disturb towelRule
    // because the towel is finished by then.
    soapRule();
    pimpleRule();
    towelRule();
}

// The active tool and every count carry over to the next touch.
void GamePlaySceneSpa_1::touchEnded(Touch&) {}
void GamePlaySceneSpa_1::touchCancelled(Touch&) {}

void GamePlaySceneSpa_1::soapRule() {
    if (!soapActive || !soapEnabled) return;
    soap->setPosition(touchPoint);
    // Moves beside the foam carry the soap along but add nothing to the count or the foam.
    if (!boxInLayer(foam).containsPoint(touchPoint)) return;
    ++soapRubCount;
    // Each counted move adds 2, so foam that starts at 0 stands at 240 after 120 moves, and the
    // 121st fills it to 255 and closes the step.
    if (foam->opacity() > 239) {
        foam->setOpacity(255);
        soapEnabled = false;
        soapActive = false;
        soap->runAction(Spawn::create(
            {MoveTo::create(0.5, Point{Utils::getWidth(900), soap->position().y}), FadeOut::create(1.0)}));
        if (!showerEnabled) {
            showerEnabled = true;
            startToolPulse(showerButton, 1.05f);
        }
        return;
    }
    if (soapRubCount <= 99 && soapRubCount % 30 == 0) playToolSound("Sounds/rub1.mp3");
    foam->setOpacity(static_cast<uint8_t>(std::min(255, foam->opacity() + 2)));
}

void GamePlaySceneSpa_1::pimpleRule() {
    if (!pimpleActive || !pimpleEnabled) return;
    pimpleRemover->setPosition(touchPoint);
    // The pimples are taken with the remover's tip, up and left of the finger.
    touchPoint = {touchPoint.x - Utils::getWidth(30), touchPoint.y + Utils::getHeight(80)};
    bool allGone = true;
    for (int i = 0; i < kPimpleCount; ++i) {
        Node* pimple = pimples[i];
        Rect box = boxInLayer(pimple);
        // The tip must be inside the pimple's box and the remover's picture must overlap it too.
        // Cleared pimples are still tested, so pimpleHits may keep rising, but only the first hit
        // plays the cry.
        if (box.containsPoint(touchPoint) && pimpleRemover->boundingBox().intersectsRect(box)) {
            if (++pimpleHits[i] == 1) playToolSound("Sounds/oouch.mp3");
            pimple->setOpacity(0);
            pimple->setVisible(false);
        }
        allGone = allGone && pimple->opacity() == 0;
    }
    if (!allGone) return;
    nextItem->setVisible(true);
    pimpleActive = false;
    pimpleEnabled = false;
    pimpleRemover->runAction(MoveTo::create(1.0, Point{Utils::getWidth(900), pimpleRemover->position().y}));
}

void GamePlaySceneSpa_1::towelRule() {
    if (!towelActive || !towelEnabled) return;
    towel->setPosition(touchPoint);
    ++towelRubCount;
    // Moves count wherever the towel is. The drops fade by 20 at every 15th move up to the 90th,
    // from 255 down to 135, and the 100th move clears the rest.
    if (towelRubCount > 99) {
        drops->setOpacity(0);
        towelEnabled = false;
        towelActive = false;
        towel->runAction(MoveTo::create(0.5, design(900, 600)));
        if (!pimpleEnabled) {
            pimpleEnabled = true;
            startToolPulse(pimpleButton, 1.07f);
        }
    } else if (towelRubCount % 15 == 0) {
        playToolSound("Sounds/rub.mp3");
        drops->setOpacity(lowered(drops->opacity(), 20));
    }
}

void GamePlaySceneSpa_1::applyShower() {
    runShower(design(500, 550));
}

// One rinse step. Foam at 255 falls to 205, 155, 105, 55 and 5 in five calls; the sixth clears it,
// brings up the drops and makes the mouth sad.
void GamePlaySceneSpa_1::faceSpaRemove(float) {
    if (foam->opacity() > 50) {
        foam->setOpacity(lowered(foam->opacity(), 50));
        dust->setVisible(false);
        return;
    }
    rinseCount += 1;
    dust->setOpacity(0);
    foam->setOpacity(0);
    // Only the first call that gets here shows the drops, so a later one cannot bring back drops
    // already being wiped.
    if (rinseCount == 1) drops->setOpacity(255);
    character->sadMouth();
}

// Unlike the bath's, this shower stays in sight: it rests against the right edge with its head
// showing, clear of the face (still to be dried and cleared) and of the forward button to come.
void GamePlaySceneSpa_1::showerback() {
    playToolSound("Sounds/oyeahh.mp3");
    shower->runAction(MoveTo::create(0.7, design(615, 480)));
    // Nothing else enables the towel, so drying has to wait for this call.
    towelEnabled = true;
    startToolPulse(towelButton, 1.07f);
}

void GamePlaySceneSpa_1::forwardButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    Array* handOver = newSceneArray(2002);
    // Replaced rather than pushed: a covered spa would keep its pictures alive for the rest of the game.
    Director::shared().replaceScene(TransitionMoveInR::create(1.0, GamePlaySceneDress::sceneWithArr(handOver)));
}

void GamePlaySceneSpa_1::backButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    Array* handOver = newSceneArray(2002);
    Director::shared().replaceScene(TransitionMoveInL::create(1.0, GamePlayScenebath::sceneWithArr(handOver)));
}

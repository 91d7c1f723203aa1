/*
 * Builds the baby from part sprites in one container and then changes it by adding, swapping,
 * hiding or retexturing those sprites. Setup reads the stored settings, adds the bath or dress-up
 * parts and starts the timer that blinks the eyes. The mouth methods work through that timer and
 * the closed-eyes sprite, while items and hair are new sprites that take the place of the old
 * ones. The sprite fields are plain pointers kept alive by the container, so removing a sprite has
 * to go together with clearing or reassigning its field.
 */
#include "CharacterLayer.h"

#include <cstdio>

#include "AnimatedSprite.h"
#include "Utils.h"
#include "engine/app/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

// The function-local static is made on the first call, and its reference keeps the layer alive
// between scenes.
RefPtr<CharacterLayer>& sharedInstance() {
    static RefPtr<CharacterLayer> instance;
    return instance;
}

// `art` is a printf pattern that takes the item number, the two points are design positions for
// the first and second baby, and `z` is the order inside the container.
struct Item {
    const char* art;
    Point baby1;
    Point baby2;
    int z;
};

// Items by category; categories 9 and 10 have none.
const Item* itemFor(int category) {
    // The row index is category - 5, so the two blank rows must stay: they put category 11 at
    // index 6 and category 12 at index 7.
    static const Item items[] = {
        {"makeUp/items/chiks/%i.png", {313, 400}, {313, 400}, 4},  // 5
        {"makeUp/items/eyes/%i.png", {316, 463}, {316, 463}, 3},   // 6
        {"makeUp/items/lips/%i.png", {318, 340}, {325, 340}, 4},   // 7
        {"makeUp/items/lens/%i.png", {317, 456}, {318, 458}, 4},   // 8
        {nullptr, {}, {}, 0},                                      // 9
        {nullptr, {}, {}, 0},                                      // 10
        {"Dress/dress/%i.png", {350, 292}, {350, 292}, 5},         // 11
        {"Dress/cap/%i.png", {339, 720}, {339, 720}, 5},           // 12
        {"Dress/shose/%i.png", {353, 90}, {353, 90}, 3},           // 13
        {"Dress/glass/%i.png", {348, 610}, {348, 610}, 6},         // 14
        {"Dress/bags/%i.png", {460, 410}, {460, 410}, 3},          // 15
    };
    if (category < 5 || category > 15) return nullptr;
    const Item* item = &items[category - 5];
    return item->art ? item : nullptr;
}

Point design(float x, float y) {
    return {Utils::getWidth(x), Utils::getHeight(y)};
}

}  // namespace

RefPtr<CharacterLayer> CharacterLayer::create() {
    return makeRef<CharacterLayer>();
}

CharacterLayer* CharacterLayer::sharedCharacter() {
    if (!sharedInstance()) sharedInstance() = create();
    return sharedInstance().get();
}

CharacterLayer::CharacterLayer() : spriteMask(SpriteMask::create()) {}

bool CharacterLayer::init() {
    blinkCount = 0;
    if (!Layer::init()) return false;
    RefPtr<Sprite> container = Sprite::create();
    // The plain pointer stays good after the local reference ends because the layer holds the
    // container as a child. It must be set before the build methods run, since addPart adds to it.
    bodyContainer = container.get();
    addChild(container, 0);
    setTouchEnabled(true);

    UserDefault& settings = UserDefault::shared();
    bool dress = settings.getBoolForKey("dress_scene");
    // With both settings on, both sets are added and the part fields end up pointing at the second
    // baby's sprites; with neither on, the container stays empty and the fields stay null.
    for (int baby : {1, 2}) {
        if (!settings.getBoolForKey(baby == 1 ? "first_character" : "second_character")) continue;
        if (dress) {
            buildDressSet(baby);
        } else {
            buildBathSet(baby);
        }
    }
    schedule(&CharacterLayer::eyeBlinking, 0.5f);
    return true;
}

// The returned pointer outlives the local reference because the container now holds the part.
// Without a tag argument the part keeps its default tag and can't be looked up by one.
Sprite* CharacterLayer::addPart(const char* file, float x, float y, int z, int tag) {
    RefPtr<Sprite> part = Sprite::create(file);
    Utils::makeMultiResolution(part);
    part->setPosition(design(x, y));
    if (tag != kInvalidTag) part->setTag(tag);
    bodyContainer->addChild(part, z);
    return part.get();
}

void CharacterLayer::buildBathSet(int baby) {
    bool first = baby == 1;
    bodySprite =
        addPart(first ? "CharacterLayer/char1/body1.png" : "CharacterLayer/char2/body.png", 320, 350, 2, kBodyTag);
    lipsSprite = addPart(first ? "CharacterLayer/char1/lips1.png" : "CharacterLayer/char2/lips.png", 322, 409,
                         first ? 3 : 4, kLipsTag);
    eyesCloseSprite = addPart(first ? "CharacterLayer/char1/eyes-close.png" : "CharacterLayer/char2/eyes-close.png",
                              320, 500, 4, kClosedEyesTag);
    eyesCloseSprite->setVisible(false);
    foamSprite = addPart("Spa/bubbles_shap.png", 318, 489, 4, kFoamTag);
    // Foam, dust and pimples are present from the start but fully transparent, so showing them
    // later takes a change of opacity on the tagged sprite, not a new one.
    foamSprite->setOpacity(0);
    dustSprite = addPart("Spa/dust.png", 310, 450, 4, kDustTag);
    dustSprite->setOpacity(0);
    static const Point pimples[6] = {{431, 456}, {259, 434}, {218, 448}, {317, 372}, {323, 464}, {381, 401}};
    for (int i = 0; i < 6; ++i) {
        // Tags step by 100, so i = 0 gives 2100 and i = 5 gives 2600.
        pimpleSprites[i] = addPart("Spa/pimple_spot.png", pimples[i].x, pimples[i].y, 3, kFirstPimpleTag + 100 * i);
        pimpleSprites[i]->setOpacity(0);
    }
}

void CharacterLayer::buildDressSet(int baby) {
    bool first = baby == 1;
    bodySprite = addPart(first ? "CharacterLayer/char3/1/body.png" : "CharacterLayer/char3/2/body1.png", 350, 390, 3);
    lipsSprite = addPart(first ? "CharacterLayer/char3/1/lips.png" : "CharacterLayer/char3/2/lips.png", 354, 531, 3);
    eyesCloseSprite = addPart(
        first ? "CharacterLayer/char3/1/eyes-close.png" : "CharacterLayer/char3/2/eyes-close1.png", 354, 615, 4);
}

void CharacterLayer::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addHandler(this, 0, false);
}

// Touching the baby has no effect of its own; the scenes handle the same touches.
bool CharacterLayer::touchBegan(Touch&) {
    return true;
}
void CharacterLayer::touchMoved(Touch&) {}
void CharacterLayer::touchEnded(Touch&) {}
void CharacterLayer::touchCancelled(Touch&) {}

// At 0.5 s a step, the eyes close on every tenth count and open again on the next: shut at step
// 10, about 5 s in, and open at step 11.
void CharacterLayer::eyeBlinking(float) {
    ++blinkCount;
    if (!eyesCloseSprite) return;
    if (eyesCloseSprite->isVisible()) {
        eyesCloseSprite->setVisible(false);
    } else if (blinkCount % 10 == 0) {
        eyesCloseSprite->setVisible(true);
    }
}

void CharacterLayer::closeEyeMouth() {
    // The timer has to stop, or its next step would find the closed eyes visible and hide them.
    unschedule(&CharacterLayer::eyeBlinking);
    if (eyesCloseSprite) eyesCloseSprite->setVisible(true);
}

void CharacterLayer::happyMouth() {
    // Hiding is needed as well as stopping the timer: a blink caught halfway would otherwise leave
    // the eyes shut.
    if (eyesCloseSprite) eyesCloseSprite->setVisible(false);
    unschedule(&CharacterLayer::eyeBlinking);
}

void CharacterLayer::sadMouth() {
    if (eyesCloseSprite) eyesCloseSprite->setVisible(false);
    // The count carries on from where it stood, so the next blink may come early: from 7, the eyes
    // close on the third step.
    schedule(&CharacterLayer::eyeBlinking, 0.5f);
}

void CharacterLayer::MonkeyMouthAnimateEnd() {
    unschedule(&CharacterLayer::eyeBlinking);
    if (eyesCloseSprite) eyesCloseSprite->setVisible(false);
}

void CharacterLayer::applyItemOnCharacter(int category, int number) {
    // The category doubles as the sprite's tag, which keeps one item per category. The old item
    // goes even when the category has no table row, so 9 or 10 just clears that tag.
    if (Node* old = bodyContainer->getChildByTag(category)) {
        // These are cleared before the removal, which may free the sprite they point at.
        if (old == itemSprite) itemSprite = nullptr;
        if (old == cheeksSprite) cheeksSprite = nullptr;
        bodyContainer->removeChild(old, true);
    }
    const Item* item = itemFor(category);
    if (!item) return;
    if (category == 7 && lipsSprite) {
        // The lip colour takes the place of the baby's own lips.
        bodyContainer->removeChild(lipsSprite, true);
        // Null from here on, so a second lip colour skips this block and replaces the first
        // through the tag lookup above.
        lipsSprite = nullptr;
    }
    char file[128];
    // Category 12 with number 3 gives "Dress/cap/3.png".
    std::snprintf(file, sizeof file, item->art, number);
    RefPtr<Sprite> sprite = Sprite::create(file);
    sprite->setTag(category);
    Utils::makeMultiResolution(sprite);
    // Lip and lens positions differ between the babies: lip colour sits at x 318 on the first and
    // 325 on the second. If both settings are on, the second position wins.
    if (category == 7 || category == 8) {
        UserDefault& settings = UserDefault::shared();
        if (settings.getBoolForKey("first_character")) sprite->setPosition(design(item->baby1.x, item->baby1.y));
        if (settings.getBoolForKey("second_character")) sprite->setPosition(design(item->baby2.x, item->baby2.y));
    } else {
        sprite->setPosition(design(item->baby1.x, item->baby1.y));
    }
    bodyContainer->addChild(sprite, item->z);
    (category == 5 ? cheeksSprite : itemSprite) = sprite.get();
}

// Keeps one hair sprite at a time. When `opaque` is false, the new sprite keeps the opacity it was
// created with.
void CharacterLayer::replaceHair(const char* file, float x, float y, bool opaque) {
    if (hairSprite) bodyContainer->removeChild(hairSprite, true);
    RefPtr<Sprite> hair = Sprite::create(file);
    Utils::makeMultiResolution(hair);
    hair->setTag(kHairTag);
    hair->setPosition(design(x, y));
    if (opaque) hair->setOpacity(255);
    bodyContainer->addChild(hair, 5);
    hairSprite = hair.get();
}

void CharacterLayer::afterShowerDefHair() {
    replaceHair("CharacterLayer/afterShower.png", 320, 425, false);
}
void CharacterLayer::beforeCombDefHair() {
    replaceHair("CharacterLayer/afterShower.png", 320, 425, true);
}
void CharacterLayer::beforeCutting() {
    replaceHair("CharacterLayer/afterCut.png", 320, 425, true);
}
void CharacterLayer::leftHair() {
    replaceHair("CharacterLayer/lefthair.png", 290, 450, false);
}
void CharacterLayer::rightHair() {
    replaceHair("CharacterLayer/righthair.png", 372, 450, false);
}
void CharacterLayer::uppHair() {
    replaceHair("CharacterLayer/upphair.png", 322, 660, false);
}
void CharacterLayer::lowerHair() {
    replaceHair("CharacterLayer/afterShower.png", 320, 425, false);
}

void CharacterLayer::beforeComb() {
    // Changing the texture keeps the same sprite, with its tag, place and opacity; without hair
    // nothing happens.
    if (hairSprite) hairSprite->setTexture(TextureCache::shared().addImage("CharacterLayer/beforecomb.png"));
}

void CharacterLayer::applyAnimation() {
    RefPtr<AnimatedSprite> stars = makeRef<AnimatedSprite>();
    stars->initialize("starsAnimation.png", 2, 4, 0);
    Size win = Utils::getWinSize();
    stars->setPosition(win.width / 2, win.height / 2);
    addChild(stars, 100);
    Utils::makeMultiResolution(stars);
    // Eight frames of 0.1 s run for about 0.8 s, then the sprite hides and removes itself from
    // this layer, so no field has to track it.
    stars->AnimateAndHide(0.1f, 1);
}

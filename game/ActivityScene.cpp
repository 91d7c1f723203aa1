/*
 * Builds the parts that activity scenes share and runs their pulses, sounds and shower. Set-up
 * adds nodes to the layer, which owns them, and keeps plain pointers for later use. Buttons are
 * recorded in pulsed_ as they are added, and a timer walks that list. The shower runs as a timed
 * sequence on the layer itself, from runShower through applyshowerWater to showerback, so leaving
 * the scene can stop it together with the rinse tick and the sounds noted in toolSounds_.
 */
#include "ActivityScene.h"

#include "Music.h"
#include "Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "loadBanner.h"

using namespace engine;

ActivityScene::~ActivityScene() = default;

Point ActivityScene::design(float x, float y) {
    return {Utils::getWidth(x), Utils::getHeight(y)};
}

// In a 640 x 960 window, fraction(0.88, 0.82) gives (563.2, 787.2).
Point ActivityScene::fraction(double fx, double fy) {
    Size win = Utils::getWinSize();
    return {static_cast<float>(fx * win.width), static_cast<float>(fy * win.height)};
}

// Writes every key each time, so a mark left by an earlier scene cannot outlast the move to this
// one. The drinking, feeding and eating keys are integers, with 0 for no.
void ActivityScene::writeCameFromSettings(bool dressScene) {
    UserDefault& s = UserDefault::shared();
    s.setBoolForKey("bath_scene", false);
    s.setBoolForKey("sleep_scene", false);
    s.setIntegerForKey("drinking_scene", 0);
    s.setIntegerForKey("feeding_scene", 0);
    s.setIntegerForKey("eating_scene", 0);
    s.setBoolForKey("dress_scene", dressScene);
}

void ActivityScene::addBackground(const std::string& art) {
    RefPtr<Sprite> bg = Sprite::create(art);
    Utils::makeMultiResolution(bg);
    bg->setPosition(fraction(0.5, 0.5));
    addChild(bg, 0);
    background = bg.get();
}

// The menu's position places the button, as the item is alone in it. The item must be scaled to
// the window before pulseWithButtons, which records its current scale as the resting one.
MenuItemImage* ActivityScene::addNavButton(const std::string& art, Point menuPosition, int z, float pulseFactor,
                                           std::function<void()> onTap) {
    RefPtr<MenuItemImage> item = MenuItemImage::create(art, art, [onTap](Node*) { onTap(); });
    Utils::makeMultiResolution(item);
    RefPtr<Menu> menu = Menu::create({item.get()});
    menu->setPosition(menuPosition);
    addChild(menu, z);
    pulseWithButtons(item.get(), pulseFactor);
    return item.get();
}

// Call this once the item has its final scale, and keep the item in the tree while the pulse is
// scheduled, as only a plain pointer is stored. Wait, growth and return take 0.3 s each, so a
// pulse lasts 0.9 s and ends within the one-second interval.
void ActivityScene::pulseWithButtons(Node* item, float factor) {
    auto grow = ScaleBy::create(0.3, factor);
    pulsed_.push_back(
        {item, item->scaleX(), item->scaleY(), Sequence::create({DelayTime::create(0.3), grow, grow->reverse()})});
}

void ActivityScene::scheduleButtonPulse() {
    schedule(&ActivityScene::animateButtons, 1.0f, 10000, 0.3f);
}

void ActivityScene::animateButtons() {
    // Each pulse starts from the resting size: one still under way (a late frame) is cut short,
    // never grown upon.
    for (const Pulsed& p : pulsed_) {
        // The same action object serves every pulse, so it has to be off the item before it is run
        // again. The scale is put back after the stop, when nothing changes it any more.
        p.item->stopAction(p.pulse.get());
        p.item->setScaleX(p.restX);
        p.item->setScaleY(p.restY);
        p.item->runAction(p.pulse.get());
    }
}

void ActivityScene::addTable() {
    addSprite("Bath/table.png", 320, 40, 10);
}

void ActivityScene::addCharacter() {
    RefPtr<CharacterLayer> baby = CharacterLayer::create();
    addChild(baby, 3);
    character = baby.get();
}

Sprite* ActivityScene::addSprite(const std::string& art, float x, float y, int z) {
    RefPtr<Sprite> s = Sprite::create(art);
    Utils::makeMultiResolution(s);
    s->setPosition(design(x, y));
    addChild(s, z);
    return s.get();
}

void ActivityScene::startToolPulse(Node* button, float factor) {
    auto grow = ScaleBy::create(0.4, factor);
    button->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.4), grow, grow->reverse()})));
}

// Ends every action on the button, not just the pulse. The resting scale comes from
// makeMultiResolution, so this suits buttons that were scaled by it alone.
void ActivityScene::stopToolPulse(Node* button) {
    button->stopAllActions();
    Utils::makeMultiResolution(button);
}

void ActivityScene::playToolSound(const std::string& file) {
    // An id of 0 is not kept, as there is then no sound to stop later.
    if (unsigned id = Music::playSound(file)) toolSounds_.push_back(id);
}

void ActivityScene::stopToolSounds() {
    for (unsigned id : toolSounds_)
        Music::stopEffect(id);
    // Emptied so that a scene which stops its sounds early does not stop the same ids again on
    // leaving.
    toolSounds_.clear();
}

// stopAllActions ends the layer's own sequences, so a showerback still to come is never called.
// Actions on child nodes are not touched by it.
void ActivityScene::onExitTransitionDidStart() {
    stopAllActions();
    unschedule(&ActivityScene::faceSpaRemove);
    stopToolSounds();
    Layer::onExitTransitionDidStart();
}

void ActivityScene::fitBelowBanner() {
    loadBanner::fitBelowBanner(this);
}

// The scene holds the reference: the plain pointer returned is good until sceneArray is assigned
// again, unless the receiver takes a reference of its own.
Array* ActivityScene::newSceneArray(size_t capacity) {
    sceneArray = Array::createWithCapacity(capacity);
    return sceneArray.get();
}

void ActivityScene::logTouch(Point p) {
    Log::debug("x...%f", p.x);
    Log::debug("y...%f", p.y);
}

Point ActivityScene::touchInLayer(const Touch& touch) const {
    return convertToNodeSpace(touch.location());
}

// A bounding box is in its parent's space, so a direct child's needs no change. A deeper node's
// box is taken from its parent's space to the world, then into this layer by the inverse
// transform.
Rect ActivityScene::boxInLayer(const Node* node) const {
    const Node* parent = node->parent();
    if (!parent || parent == this) return node->boundingBox();
    return nodeToWorldTransform().inverted().concat(parent->nodeToWorldTransform()).apply(node->boundingBox());
}

void ActivityScene::createWaterEffact(Sprite* shower, float x, float y, int duration, String* texture, float,
                                      float angle, int z) {
    if (!shower) return;
    RefPtr<ParticleSystem> water = ParticleSystem::create(150);
    water->setTexture(TextureCache::shared().addImage(texture ? texture->text() : ""));
    water->setDuration(static_cast<float>(duration));
    water->setEmitterMode(ParticleSystem::EmitterMode::Gravity);
    water->setGravity({0, -77});
    // The sign turns the spray downwards: 120 becomes -120, which points down and to the left.
    water->setAngle(-angle);
    water->setAngleVariance(5);
    water->setSpeed(200);
    water->setSpeedVariance(5);
    water->setRadialAccel(0);
    water->setRadialAccelVariance(0);
    water->setTangentialAccel(0);
    water->setTangentialAccelVariance(0);
    water->setLife(1.2f);
    water->setLifeVariance(0.2f);
    water->setStartSpin(0);
    water->setStartSpinVariance(0);
    water->setEndSpin(0);
    water->setEndSpinVariance(0);
    water->setStartColor({1, 1, 1, 1});
    water->setStartColorVariance({0, 0, 0, 0});
    water->setEndColor({1, 1, 1, 1});
    water->setEndColorVariance({0, 0, 0, 0});
    water->setStartSize(14);
    water->setStartSizeVariance(0);
    water->setEndSize(7);
    // 150 particles with a mean life of 1.2 s make 125 a second, so new drops replace the dying
    // ones at an even rate.
    water->setEmissionRate(water->totalParticles() / water->life());
    water->setBlendAdditive(true);
    water->setBlendFunc({BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha});
    water->setAutoRemoveOnFinish(true);
    shower->addChild(water, z);
    water->setPosition(x, y);
}

void ActivityScene::sprayShowerWater(Sprite* shower) {
    static const struct {
        float dx, dy, angle;
    } rows[19] = {{100, 40, 120},  {90, 45, 120},  {85, 50, 120},  {100, 55, 130},  {100, 85, 130},
                  {105, 80, 130},  {100, 90, 125}, {120, 95, 125}, {105, 100, 125}, {105, 105, 125},
                  {120, 140, 130}, {95, 80, 130},  {100, 70, 140}, {130, 100, 140}, {135, 185, 135},
                  {125, 65, 135},  {120, 65, 140}, {110, 65, 135}, {125, 65, 140}};
    if (!shower) return;
    // For a picture of 300 x 400, the first row sprays from (200, 360).
    Size size = shower->contentSize();
    RefPtr<String> drop = String::create("Bath/waterDrop.png");
    // Each emitter runs for 4 s and a drop lives 1.4 s at most. With water starting at 2 s in
    // runShower, the last drops are gone by about 7.4 s, before showerback at 8 s.
    for (const auto& r : rows)
        createWaterEffact(shower, size.width - r.dx, size.height - r.dy, 4, drop, 1, r.angle, 9);
}

// Both character and shower must be set before this call.
void ActivityScene::runShower(Point arrival) {
    character->closeEyeMouth();
    shower->setVisible(true);
    shower->runAction(MoveTo::create(0.7, arrival));
    runAction(Sequence::create({DelayTime::create(2), CallFunc::create(this, &ActivityScene::applyshowerWater),
                                DelayTime::create(6), CallFunc::create(this, &ActivityScene::showerback),
                                DelayTime::create(4)}));
}

void ActivityScene::applyshowerWater() {
    playToolSound("Sounds/shower.mp3");
    // The tick reaches the subclass's faceSpaRemove, as the method is virtual, and goes on until
    // it is unscheduled, at the latest when the scene leaves.
    schedule(&ActivityScene::faceSpaRemove, 1.0f);
    sprayShowerWater(shower);
}

void ActivityScene::setUpBathroomFrame(Array* array) {
    setTouchEnabled(true);
    writeCameFromSettings(false);
    addBackground("Bath/sc_bg.png");
    sceneArray = array;
    // The handlers call virtual methods at the time of the tap, so the subclass's own version
    // answers.
    nextItem = addNavButton("Bath/btn_nxt.png", fraction(0.88, 0.82), 6, 1.04f, [this] { forwardButtonTapped(); });
    backItem = addNavButton("Bath/btn_bck.png", fraction(0.12, 0.82), 6, 1.04f, [this] { backButtonTapped(); });
    scheduleButtonPulse();
    addTable();
    addCharacter();
}

/*
 * Builds the baby choice screen and turns a tap into stored flags and a move to the bath scene. An
 * action sequence on the background times the entrance: loadMenuItems runs first, moveCharacter2
 * 0.5 s later and moveCharacter3 another 0.5 s later. Both babies share menuButtonCallback, which
 * tells them apart by tag. The item and menu pointers are borrowed from the node tree, and those
 * of the babies stay null until loadMenuItems has run.
 */
#include "SelectionScene.h"

#include "GamePlayScenebath.h"
#include "MainMenu.h"
#include "Music.h"
#include "Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/storage/UserDefault.h"
#include "loadBanner.h"

using namespace engine;

namespace {
Point design(float x, float y) {
    return {Utils::getWidth(x), Utils::getHeight(y)};
}
}  // namespace

RefPtr<Scene> SelectionScene::scene() {
    return Scene::withLayer<SelectionScene>();
}

// Each item gets a menu of its own, so placing or moving that menu affects just this item. The
// menu comes back through the reference parameter, the item as the result; the raw pointers
// outlive the local references because addChild puts the menu, and the item in it, into the tree.
MenuItemImage* SelectionScene::addItem(const char* file, Point menuPosition, int z, Menu*& menu,
                                       MenuItemImage::Callback callback) {
    RefPtr<MenuItemImage> item = MenuItemImage::create(file, file, std::move(callback));
    Utils::makeMultiResolution(item);
    RefPtr<Menu> m = Menu::create({item.get()});
    m->setPosition(menuPosition);
    addChild(m, z);
    menu = m.get();
    return item.get();
}

bool SelectionScene::init() {
    if (!Layer::init()) return false;
    UserDefault& settings = UserDefault::shared();
    settings.setIntegerForKey("drinking_scene", 0);
    settings.setIntegerForKey("feeding_scene", 0);
    settings.setIntegerForKey("eating_scene", 0);
    settings.setBoolForKey("bath_scene", false);
    settings.setBoolForKey("dress_scene", false);

    RefPtr<Sprite> bg = Sprite::create("Selection/sc1_bg.png");
    Utils::makeMultiResolution(bg);
    bg->setPosition(design(320, 480));
    addChild(bg, 0);
    background = bg.get();
    auto call = [this](void (SelectionScene::*step)()) { return CallFunc::create(this, step); };
    background->runAction(Sequence::create({call(&SelectionScene::loadMenuItems), DelayTime::create(0.5),
                                            call(&SelectionScene::moveCharacter2), DelayTime::create(0.5),
                                            call(&SelectionScene::moveCharacter3), DelayTime::create(0.5)}));

    RefPtr<Sprite> title = Sprite::create("Selection/text.png");
    Utils::makeMultiResolution(title);
    title->setPosition(design(300, 870));
    addChild(title, 0);

    Size win = Utils::getWinSize();
    backItem = addItem("Selection/btn_bck.png", {static_cast<float>(0.12 * win.width), Utils::getHeight(150)}, 3,
                       backMenu, [this](Node*) { backButtonTapped(); });
    backItem->setVisible(false);
    forwardItem = addItem("Selection/btn_nxt.png", {static_cast<float>(0.9 * win.width), Utils::getHeight(120)}, 3,
                          forwardMenu, [this](Node*) { forwardButtonTapped1(); });
    forwardItem->setVisible(false);

    schedule(&SelectionScene::animateButtons, 1.0f, 100000, 0.2f);
    fittedBelowBanner = loadBanner::fitBelowBanner(this);
    return true;
}

// The menu flips over to this screen after building it, so the host's banner answer can come
// during the flip: it then fits the leaving menu, and this screen has to catch up.
void SelectionScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (!fittedBelowBanner) fittedBelowBanner = loadBanner::fitBelowBanner(this);
}

void SelectionScene::loadMenuItems() {
    auto choose = [this](Node* sender) { menuButtonCallback(sender); };
    firstItem = addItem("Selection/char1.png", design(160, 600), 2, firstMenu, choose);
    firstItem->setTag(kFirstBabyTag);
    // The second baby waits beyond the left edge, untappable, until it slides in.
    secondItem = addItem("Selection/char2.png", design(-900, 350), 2, secondMenu, choose);
    secondItem->setTag(kSecondBabyTag);
    secondItem->setEnabled(false);
    firstItem->setVisible(false);
}

// The slide takes 1 s and moveCharacter3 follows after 0.5 s, so the first baby appears while the
// second is still moving. The menu is what moves, because addItem put the position there and not
// on the item.
void SelectionScene::moveCharacter2() {
    secondMenu->runAction(EaseElasticInOut(MoveTo::create(1.0, design(465, 350)), 0.5f));
    // Tappable from the start of the slide, so a quick player can catch it on the way.
    firstItem->setEnabled(true);
    secondItem->setEnabled(true);
}

void SelectionScene::moveCharacter3() {
    firstItem->setVisible(true);
    secondItem->setVisible(true);
}

// Ticks come 1 s apart but a pulse takes 1.5 s, so the leading delay keeps two pulses from scaling
// an item at once: one begun at 1.2 s waits until 1.7 s, just when the one begun at 0.2 s has
// shrunk back. ScaleBy multiplies the current scale, which keeps the fit to the window.
void SelectionScene::animateButtons() {
    for (MenuItemImage* item : {firstItem, secondItem, backItem, forwardItem}) {
        if (!item) continue;
        auto grow = ScaleBy::create(0.5, 1.1f);
        item->runAction(Sequence::create({DelayTime::create(0.5), grow, grow->reverse()}));
    }
}

void SelectionScene::menuButtonCallback(Node* sender) {
    Music::playSound("Sounds/Selection.mp3");
    // No new pulse starts, and a baby still sliding halts where it is. A pulse under way goes on,
    // since it runs on the item and not on the menu.
    unschedule(&SelectionScene::animateButtons);
    firstMenu->stopAllActions();
    secondMenu->stopAllActions();
    UserDefault& settings = UserDefault::shared();
    Point tickAt;
    // The two flags are written as a pair, so one is true and the other false. An unknown tag
    // leaves before any flag, tick or scene change.
    switch (sender->tag()) {
        case kFirstBabyTag:
            settings.setBoolForKey("first_character", true);
            settings.setBoolForKey("second_character", false);
            tickAt = design(190, 550);
            break;
        case kSecondBabyTag:
            settings.setBoolForKey("second_character", true);
            settings.setBoolForKey("first_character", false);
            tickAt = design(440, 250);
            break;
        default:
            return;
    }
    if (tickSprite) removeChild(tickSprite, true);
    RefPtr<Sprite> t = Sprite::create("Selection/tick.png");
    t->setPosition(tickAt);
    Utils::makeMultiResolution(t);
    addChild(t, 5);
    tickSprite = t.get();
    Director::shared().replaceScene(TransitionFadeDown::create(1.0, GamePlayScenebath::sceneWithArr(newSceneArray())));
}

// The member keeps the returned raw pointer alive; the next call replaces the array and drops this
// scene's hold on the former one.
Array* SelectionScene::newSceneArray() {
    sceneArray = Array::createWithCapacity(5002);
    return sceneArray.get();
}

void SelectionScene::backButtonTapped() {
    backItem->setEnabled(false);
    Music::playSound("Sounds/Selection.mp3");
    Director::shared().replaceScene(TransitionMoveInL::create(0.5, MainMenu::scene()));
}

// Stores no choice itself: the baby flags stay as last saved.
void SelectionScene::forwardButtonTapped1() {
    Music::playSound("Sounds/Selection.mp3");
    Director::shared().replaceScene(TransitionFadeDown::create(1.0, GamePlayScenebath::sceneWithArr(newSceneArray())));
}

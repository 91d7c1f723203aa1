/*
 * Builds the title screen in two stages: init places the art and starts the blinking, the music
 * and the banner request, and three seconds later loadMenuItems adds the two buttons and starts
 * their pulse. Both buttons report to menuButtonCallback, which tells them apart by tag.
 */
#include "MainMenu.h"

#include "Music.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"

using namespace engine;

RefPtr<Scene> MainMenu::scene() {
    return Scene::withLayer<MainMenu>();
}

Sprite* MainMenu::addArt(const char* file, float x, float y, int z) {
    RefPtr<Sprite> s = Sprite::create(file);
    Utils::makeMultiResolution(s);
    s->setPosition(Utils::getWidth(x), Utils::getHeight(y));
    // The layer keeps the sprite alive from here on; callers get a plain pointer they do not own.
    addChild(s, z);
    return s.get();
}

bool MainMenu::init() {
    if (!Layer::init()) return false;
    background = addArt("MainMenu/menu_bg.png", 320, 480, 0);
    closedEyesSprite = addArt("MainMenu/close-eye.png", 445, 620, 2);
    // The closed eyes lie over the baby at a higher z, so blinking is just showing and hiding this
    // sprite.
    closedEyesSprite->setVisible(false);
    character = addArt("MainMenu/char.png", 450, 400, 0);
    title = addArt("MainMenu/text.png", 170, 610, 0);
    // The buttons wait so that the title is seen first.
    background->runAction(Sequence::create({DelayTime::create(3.0), CallFunc::create(this, &MainMenu::loadMenuItems)}));
    schedule(&MainMenu::eyeBlink, 1.0f);
    Music::stopBackgrongInGameMusic();
    Music::playBackgrongInGameMusic("Sounds/In_game_bg.mp3");
    loadBannerAd(this);
    return true;
}

MenuItemImage* MainMenu::addButton(const char* file, int tag, double fx, double fy, Menu*& menu) {
    RefPtr<MenuItemImage> item = MenuItemImage::create(file, file, this, &MainMenu::menuButtonCallback);
    Utils::makeMultiResolution(item);
    item->setTag(tag);
    RefPtr<Menu> m = Menu::create({item.get()});
    Size win = Utils::getWinSize();
    m->setPosition(static_cast<float>(fx * win.width), static_cast<float>(fy * win.height));
    addChild(m, 0);
    menu = m.get();
    return item.get();
}

void MainMenu::loadMenuItems() {
    playItem = addButton("MainMenu/btn_play.png", kPlayTag, 0.2, 0.4, playMenu);
    moreGamesItem = addButton("MainMenu/btn_moregames.png", kMoreGamesTag, 0.3, 0.22, moreGamesMenu);
    // Started only now because animateButtons uses both items unchecked.
    schedule(&MainMenu::animateButtons, 1.0f, 100000, 0.15f);
}

void MainMenu::animateButtons() {
    for (MenuItemImage* item : {playItem, moreGamesItem}) {
        // ScaleBy multiplies, so the pulse grows from whatever scale the item has, and the reverse
        // brings it back. One round takes 0.6 seconds and ends before the next tick a second
        // later.
        auto grow = ScaleBy::create(0.2, 1.1f);
        item->runAction(Sequence::create({DelayTime::create(0.2), grow, grow->reverse()}));
    }
}

void MainMenu::eyeBlink() {
    closedEyesSprite->setVisible(!closedEyesSprite->isVisible());
}

void MainMenu::menuButtonCallback(Node* sender) {
    Music::playSound("Sounds/Selection.mp3");
    switch (sender->tag()) {
        case kPlayTag:
            // Replaced rather than pushed: a covered menu would keep its pictures alive for the rest of the game.
            Director::shared().replaceScene(TransitionFlipX::create(0.9, SelectionScene::scene()));
            break;
        case kMoreGamesTag: {
            Utils::customFlurrLogEvent("Enter in MoreApps...!!!");
            RefPtr<Dictionary> params = Dictionary::create();
            params->setString("bundleid", kMoreAppsLink);
            PlatformBridge::sendMessage("loadMoreApp", params);
            break;
        }
        default:
            break;
    }
}

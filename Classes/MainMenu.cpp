/*
 * Puts up the title screen's backdrop and then asks for a banner.
 */
#include "MainMenu.h"

#include "Utils.h"
#include "engine/Sprite.h"

using namespace engine;

RefPtr<Scene> MainMenu::scene() {
    return Scene::withLayer<MainMenu>();
}

bool MainMenu::init() {
    if (!Layer::init()) return false;
    RefPtr<Sprite> bg = Sprite::create("MainMenu/menu_bg.png");
    Utils::makeMultiResolution(bg);
    bg->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    addChild(bg, 0);
    // Comes last, so a failed Layer::init returns before a banner is requested.
    loadBannerAd(this);
    return true;
}

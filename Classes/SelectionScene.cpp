/*
 * Builds the selection screen as a scene around one layer, whose init adds the backdrop.
 */
#include "SelectionScene.h"

#include "Utils.h"
#include "engine/Sprite.h"

using namespace engine;

RefPtr<Scene> SelectionScene::scene() {
    return Scene::withLayer<SelectionScene>();
}

bool SelectionScene::init() {
    // No picture is loaded or added unless the base layer comes up first.
    if (!Layer::init()) return false;
    RefPtr<Sprite> bg = Sprite::create("Selection/sc1_bg.png");
    Utils::makeMultiResolution(bg);
    bg->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    addChild(bg, 0);
    return true;
}

/*
 * Builds the face spa layer, on its own or inside a scene; init keeps the array and puts up the
 * backdrop.
 */
#include "GamePlaySceneSpa_1.h"

#include "Utils.h"
#include "engine/Sprite.h"

using namespace engine;

RefPtr<GamePlaySceneSpa_1> GamePlaySceneSpa_1::create(Array* array) {
    return makeRef<GamePlaySceneSpa_1>(array);
}

RefPtr<Scene> GamePlaySceneSpa_1::sceneWithArr(Array* array) {
    return Scene::withLayer<GamePlaySceneSpa_1>(array);
}

bool GamePlaySceneSpa_1::init(Array* array) {
    if (!Layer::init()) return false;
    sceneArray = array;
    RefPtr<Sprite> bg = Sprite::create("Bath/sc_bg.png");
    Utils::makeMultiResolution(bg);
    bg->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    // The node tree holds the sprite from here on; the local reference ends with init.
    addChild(bg, 0);
    return true;
}

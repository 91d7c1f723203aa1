/*
 * Builds the dress-up layer, on its own or already inside a scene, from the caller's array and a
 * backdrop picture.
 */
#include "GamePlaySceneDress.h"

#include "Utils.h"
#include "engine/Sprite.h"

using namespace engine;

RefPtr<GamePlaySceneDress> GamePlaySceneDress::create(Array* array) {
    return makeRef<GamePlaySceneDress>(array);
}

RefPtr<Scene> GamePlaySceneDress::sceneWithArr(Array* array) {
    return Scene::withLayer<GamePlaySceneDress>(array);
}

bool GamePlaySceneDress::init(Array* array) {
    if (!Layer::init()) return false;
    // Stored only after the base layer is up, so a failed Layer::init leaves sceneArray unset.
    sceneArray = array;
    RefPtr<Sprite> bg = Sprite::create("Dress/bg.png");
    Utils::makeMultiResolution(bg);
    bg->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    addChild(bg, 0);
    return true;
}

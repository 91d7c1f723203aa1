/*
 * Builds a layer, or a scene around one, that shows a single picture from a fixed file.
 */
#include "SavePhotoScene.h"

#include "Utils.h"

using namespace engine;

RefPtr<SavePhotoScene> SavePhotoScene::create(Sprite* sprite) {
    return makeRef<SavePhotoScene>(sprite);
}

RefPtr<Scene> SavePhotoScene::scene(Sprite* sprite) {
    return Scene::withLayer<SavePhotoScene>(sprite);
}

// The parameter has no name because the sprite is not read, so null serves as well.
bool SavePhotoScene::init(Sprite*) {
    if (!Layer::init()) return false;
    RefPtr<Sprite> frame = Sprite::create("transparentImagForLine.png");
    Utils::makeMultiResolution(frame);
    frame->setPosition(Utils::getWidth(320), Utils::getHeight(480));
    addChild(frame, 9);
    return true;
}

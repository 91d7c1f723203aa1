#include "FirstScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

// Until the privacy screen exists the game opens on its loading picture.
RefPtr<Scene> firstScene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> cover = Sprite::create("AdLoad.png");
    Size win = Director::shared().winSize();
    Size art = cover->contentSize();
    if (!art.empty()) {
        cover->setScaleX(win.width / art.width);
        cover->setScaleY(win.height / art.height);
    }
    cover->setPosition(win.width / 2, win.height / 2);
    scene->addChild(cover);
    return scene;
}

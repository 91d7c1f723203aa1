#include "SavePhotoScene.h"

#include <cstdio>
#include <string>

#include "MainMenu.h"
#include "Music.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

RefPtr<SavePhotoScene> SavePhotoScene::create(Sprite* sprite, bool pictureWritten) {
    return makeRef<SavePhotoScene>(sprite, pictureWritten);
}

RefPtr<Scene> SavePhotoScene::scene(Sprite* sprite, bool pictureWritten) {
    return Scene::withLayer<SavePhotoScene>(sprite, pictureWritten);
}

SavePhotoScene::~SavePhotoScene() {
    PlatformBridge::removeCallbackGroup("SavePhotoSelectors");
}

bool SavePhotoScene::init(Sprite*, bool pictureWritten) {
    if (!Layer::init()) return false;
    pictureWritten_ = pictureWritten;
    RefPtr<CustomAddLayer> promo = CustomAddLayer::create();
    if (promo) {
        promo->initWithAdds();
        promo->delegate = this;
        addChild(promo, 20);
        promoLayer = promo;
    }
    Music::playSound("Sounds/Completion.mp3");
    loadImage();

    RefPtr<Sprite> line = Sprite::create("transparentImagForLine.png");
    lineSprite = line;
    Utils::makeMultiResolution(lineSprite);
    // Centred on the window: placing it by the height in both axes would push it sideways on any
    // window that is not 2:3.
    Size win = Utils::getWinSize();
    lineSprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(lineSprite, 9);

    saveItem = addButton("PhotoCapture/btn_save.png", 0, 0.1f, 0.85f);
    homeItem = addButton("PhotoCapture/btn_home.png", 2, 0.88f, 0.85f);
    replayItem = addButton("PhotoCapture/btn_replay.png", 1, 0.5f, 0.12f);
    for (MenuItemImage* item : {saveItem, replayItem, homeItem}) {
        if (!item) continue;
        item->runAction(RepeatForever::create(
            Sequence::create({RotateBy::create(0.1, 3), RotateBy::create(0.2, -6), RotateBy::create(0.1, 3)})));
    }
    return true;
}

void SavePhotoScene::loadImage() {
    RefPtr<Layer> layer = Layer::create();
    pictureLayer = layer;
    addChild(pictureLayer);

    char path[1024];
    std::snprintf(path, sizeof path, "%spicture1.png", FileUtils::writablePath().c_str());
    // The dress-up has just rewritten the file: read it afresh, not from an earlier visit. The
    // other pictures stay cached, so a long session does not decode them again every time.
    TextureCache::shared().removeTexture(path);
    Log::debug("PAth = %s", path);
    RefPtr<Sprite> picture;
    if (pictureWritten_) {
        // Saved at the window's size, so it needs no scaling.
        picture = Sprite::create(path);
    } else {
        // What is in the file is an earlier play-through's baby, not this one.
        Log::print("photo: %s was not written this time; not showing what is there", path);
        picture = Sprite::create();
    }
    pictureSprite = picture;
    Size size = pictureSprite->contentSize();
    hasPicture_ = size.width > 0 && size.height > 0;
    if (pictureWritten_ && !hasPicture_) Log::print("photo: cannot read %s; there is no picture to save", path);
    Size win = Utils::getWinSize();
    pictureSprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    pictureLayer->addChild(pictureSprite);
}

// A button alone in its own menu at a fraction of the window, z 7.
MenuItemImage* SavePhotoScene::addButton(const char* art, int tag, float fx, float fy) {
    RefPtr<MenuItemImage> item = MenuItemImage::create(art, art, this, &SavePhotoScene::buttonTappedCallback);
    if (!item) return nullptr;
    item->setTag(tag);
    Utils::makeMultiResolution(item);
    RefPtr<Menu> menu = Menu::create({item});
    Size win = Utils::getWinSize();
    menu->setPosition(win.width * fx, win.height * fy);
    addChild(menu, 7);
    return item;
}

void SavePhotoScene::buttonTappedCallback(Node* sender) {
    Music::playSound("Sounds/Click.mp3");
    switch (sender->tag()) {
        case 0:
            savePicture();
            break;
        case 1:
            Utils::customFlurrLogEvent("Replay Button");
            PlatformBridge::removeCallbackGroup("SavePhotoSelectors");
            PlatformBridge::sendMessage("restartAlert", nullptr);
            // The host answers only if the player confirms.
            PlatformBridge::addCallback("SavePhotoSelectors", "restartAlertCallBack",
                                        &SavePhotoScene::restartAlertCallBack, this);
            break;
        case 2:
            Director::shared().replaceScene(TransitionMoveInL::create(0.5, MainMenu::scene()));
            break;
        default:
            break;
    }
}

// Only the picture goes to the gallery: no buttons, no promotion tile. The host is asked to copy
// it only when this visit's picture is in the file, so a failure is never told as saved.
void SavePhotoScene::savePicture() {
    Utils::customFlurrLogEvent("Save Image Button....");
    bool saved = false;
    if (!hasPicture_) {
        Log::print("photo: no picture of this play-through to save");
    } else {
        Size win = Utils::getWinSize();
        RefPtr<RenderTexture> texture =
            RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        if (texture) {
            texture->setPosition(win.width * 0.5f, win.height * 0.5f);
            texture->beginWithClear(0, 0, 0, 0);
            texture->visitInto(pictureLayer);
            texture->end();
            saved = texture->saveToFile("GalleryImageName.png", false);
        }
        if (!saved) Log::print("photo: cannot write GalleryImageName.png; the host is not asked to save it");
    }
    if (!saved) {
        MessageBox::show("Your baby photo could not be saved.", "");
        return;
    }
    PlatformBridge::sendMessage("savePhoto", nullptr);
    MessageBox::show("Your baby photo saved to Gallery!", "");
}

void SavePhotoScene::restartAlertCallBack(Node*, Dictionary*) {
    // A host may repeat its answer, thousands of times a frame: one restart is made.
    if (restarting_) return;
    restarting_ = true;
    // Replaced rather than pushed: a covered photo screen would keep its pictures alive for good.
    Director::shared().replaceScene(TransitionMoveInL::create(1.0, SelectionScene::scene()));
}

void SavePhotoScene::NotificationWithObjectFromDialogue(int, Layer*) {
    if (!promoLayer) return;
    CustomAddLayer* promo = promoLayer;
    promoLayer = nullptr;
    removeChild(promo, true);
}

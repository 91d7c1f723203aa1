#include "GamePlaySceneDress.h"

#include <cstdio>
#include <cstdlib>

#include "GamePlaySceneSpa_1.h"
#include "Music.h"
#include "SavePhotoScene.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

// Thumbnail file patterns of the categories 11 (dress) to 14 (glasses).
const char* thumbnailPattern(int category) {
    switch (category) {
        case GamePlaySceneDress::kDressTag:
            return "Dress/dress/dress_small/%i.png";
        case GamePlaySceneDress::kCapTag:
            return "Dress/cap/cap_small/%i.png";
        case GamePlaySceneDress::kShoesTag:
            return "Dress/shose/shose_small/%i.png";
        case GamePlaySceneDress::kGlassesTag:
            return "Dress/glass/glass_small/%i.png";
        default:
            return nullptr;
    }
}

}  // namespace

RefPtr<GamePlaySceneDress> GamePlaySceneDress::create(Array* array) {
    return makeRef<GamePlaySceneDress>(array);
}

RefPtr<Scene> GamePlaySceneDress::sceneWithArr(Array* array) {
    return Scene::withLayer<GamePlaySceneDress>(array);
}

bool GamePlaySceneDress::init(Array* array) {
    if (!Layer::init()) return false;
    currentCategory = 0;
    thumbnailNames = Array::create();
    itemPanel = nullptr;
    setTouchEnabled(true);
    // Before the baby: it picks its dress-up pictures from this setting.
    writeCameFromSettings(true);
    addBackground("Dress/bg.png");
    sceneArray = array;
    nextItem = addNavButton("Bath/btn_nxt.png", design(569, 481), 3, 1.12f, [this] { forwardButtonTapped(); });
    replayItem =
        addNavButton("PhotoCapture/btn_replay.png", design(572, 600), 3, 1.12f, [this] { againButtonTapped(); });
    backItem = addNavButton("Bath/btn_bck.png", design(569, 720), 3, 1.12f, [this] { backButtonTapped(); });
    scheduleButtonPulse();
    addCharacter();
    addCategoryButton("Dress/button/dressBtn.png", kDressTag, 80, 710);
    addCategoryButton("Dress/button/capBtn.png", kCapTag, 80, 580);
    addCategoryButton("Dress/button/shoseBtn.png", kShoesTag, 80, 460);
    addCategoryButton("Dress/button/dlassesBtn.png", kGlassesTag, 80, 340);
    character->applyItemOnCharacter(kDressTag, 1);
    character->applyItemOnCharacter(kShoesTag, 1);
    fitBelowBanner();
    return true;
}

void GamePlaySceneDress::addCategoryButton(const char* art, int tag, float x, float y) {
    RefPtr<MenuItemImage> item = MenuItemImage::create(art, art, this, &GamePlaySceneDress::loadLeftScrollView);
    item->setTag(tag);
    Utils::makeMultiResolution(item);
    RefPtr<Menu> menu = Menu::create({item.get()});
    menu->setPosition(design(x, y));
    addChild(menu, 12);
    pulseWithButtons(item, 1.07f);
}

void GamePlaySceneDress::loadLeftScrollView(Node* sender) {
    Music::playSound("Sounds/Selection.mp3");
    thumbnailNames = Array::create();
    if (const char* pattern = thumbnailPattern(sender->tag())) {
        currentCategory = sender->tag();
        char name[64];
        for (int i = 1; i <= kItemsPerCategory; ++i) {
            std::snprintf(name, sizeof name, pattern, i);
            thumbnailNames->addObject(String::create(name));
        }
    }
    if (sender->tag() == kGlassesTag) character->MonkeyMouthAnimateEnd();
    loadLeftMenusList();
}

void GamePlaySceneDress::loadLeftMenusList() {
    removePanel();
    RefPtr<Sprite> panel = Sprite::create("Dress/dialogue.png");
    panel->setPosition(design(320, 1200));  // above the top edge, to drop in from there
    addChild(panel, 30);
    Utils::makeMultiResolution(panel);
    itemPanel = panel.get();

    RefPtr<MenuItemImage> close =
        MenuItemImage::create("Dress/cross.png", "Care/cross.png", this, &GamePlaySceneDress::closeButtonTapped);
    RefPtr<Menu> menu = Menu::create({close.get()});
    Size size = panel->contentSize();
    menu->setPosition(0.5f * size.width, 0.92f * size.height);
    panel->addChild(menu, 2);

    // Only the board answers while it is open: it covers the navigation and category buttons,
    // and a stray tap on its frame must not leave the dress-up or restart the game.
    enableSceneMenus(false);

    panel->runAction(Sequence::create(
        {MoveTo::create(0.05, design(320, 150)), DelayTime::create(0.05), MoveTo::create(0.05, design(320, 480))}));
    updateLeftMenusList();
}

void GamePlaySceneDress::updateLeftMenusList() {
    if (!itemPanel) return;
    // Panel coordinates: the grid takes the panel's scale, so the numbers stay as they are.
    float x = 150;
    float y = 650;
    for (size_t i = 0; i < thumbnailNames->count(); ++i) {
        auto* name = static_cast<String*>(thumbnailNames->objectAtIndex(i));
        RefPtr<MenuItemImage> item =
            MenuItemImage::create(name->text(), name->text(), this, &GamePlaySceneDress::leftMenuListButtonTapped);
        item->setTag(static_cast<int>(i));
        RefPtr<Menu> menu = Menu::create({item.get()});
        menu->setPosition(x, y);
        itemPanel->addChild(menu, 2);
        if ((i + 1) % 3 == 0) {
            x = 150;
            y -= 165;
        } else {
            x += 150;
        }
    }
}

void GamePlaySceneDress::leftMenuListButtonTapped(Node* sender) {
    int number = sender->tag() + 1;  // read first: closing the board frees the thumbnail
    int n = static_cast<int>(lrand48() % 12 + 1);
    char sound[64];
    std::snprintf(sound, sizeof sound, "Sounds/compliments/sound%i.mp3", n);
    // Stopped when the scene leaves: it is not to be heard over the photo's own sound.
    playToolSound(sound);
    removePanel();
    character->applyItemOnCharacter(currentCategory, number);
}

void GamePlaySceneDress::closeButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    removePanel();
}

void GamePlaySceneDress::removePanel() {
    if (!itemPanel) return;
    itemPanel->removeFromParent(true);
    itemPanel = nullptr;
    enableSceneMenus(true);
}

// The board's own menus hang on the board, so only the buttons of the scene itself change.
void GamePlaySceneDress::enableSceneMenus(bool enabled) {
    for (const RefPtr<Node>& child : children()) {
        if (auto* menu = dynamic_cast<Menu*>(child.get())) menu->setEnabled(enabled);
    }
}

void GamePlaySceneDress::forwardButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    nextItem->setEnabled(false);
    Size win = Utils::getWinSize();
    RefPtr<RenderTexture> picture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    bool written = false;
    if (picture) {
        picture->setPosition(fraction(0.5, 0.5));
        // Only the backdrop and the dressed baby: no buttons, no board, and none of the banner fitting.
        picture->begin();
        picture->visitInto(background);
        picture->visitInto(character);
        picture->end();
        written = picture->saveToFile("picture1.png", false);
        // The photo screen writes the gallery copy again before the host is asked for it.
        picture->saveToFile("GalleryImageName.png", false);
    }
    if (!written) Log::print("dress: the picture of the baby could not be written; the photo screen shows none");
    // The photo screen sounds as it is built, before this scene's move starts.
    stopToolSounds();
    // The photo screen opens either way, told whether the file holds this baby or an older one.
    Director::shared().replaceScene(
        TransitionSlideInR::create(0.5, SavePhotoScene::scene(character->bodyContainer, written)));
}

void GamePlaySceneDress::backButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    backItem->setEnabled(false);
    Array* handOver = newSceneArray(5001);
    Director::shared().replaceScene(TransitionMoveInL::create(1.0, GamePlaySceneSpa_1::sceneWithArr(handOver)));
}

void GamePlaySceneDress::againButtonTapped() {
    Music::playSound("Sounds/Selection.mp3");
    Director::shared().replaceScene(TransitionMoveInL::create(1.0, SelectionScene::scene()));
}

bool GamePlaySceneDress::touchBegan(Touch& touch) {
    logTouch(touch.location());
    return true;
}

void GamePlaySceneDress::touchMoved(Touch& touch) {
    touchPoint = touchInLayer(touch);
}

void GamePlaySceneDress::touchEnded(Touch&) {}
void GamePlaySceneDress::touchCancelled(Touch&) {}

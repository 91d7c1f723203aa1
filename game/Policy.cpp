#include "Policy.h"

#include "MainMenu.h"
#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {
const char* const kLandscapePanel = "policy/modal_land.png";
const char* const kPortraitPanel = "policy/modal_port.png";
const char* const kLandscapeLink = "policy/link_land.png";
const char* const kPortraitLink = "policy/link_port.png";
const char* const kOk = "policy/btnOk.png";

// The window keeps its orientation: the notice shows the art of the one it has.
bool isPortrait(Size window) {
    return window.height > window.width;
}
}  // namespace

std::vector<std::string> Policy::pictures(Size window) {
    // Both links: the hidden one keeps its touch area, so its picture gives it a size.
    return {isPortrait(window) ? kPortraitPanel : kLandscapePanel, kLandscapeLink, kPortraitLink, kOk};
}

RefPtr<Scene> Policy::scene() {
    return Scene::withLayer<Policy>();
}

Sprite* Policy::addArt(const char* file, float x, float y, bool bottomLeft, bool shown) {
    RefPtr<Sprite> s = Sprite::create(file);
    Utils::makeMultiResolution(s);
    if (bottomLeft) s->setAnchorPoint({0, 0});
    s->setPosition(Utils::getWidth(x), Utils::getHeight(y));
    s->setVisible(shown);
    addChild(s, 0);
    return s.get();
}

Sprite* Policy::addUnseenPanel() {
    // The window keeps its orientation, so this panel never shows: its full-screen picture is not
    // worth decoding before the first frame.
    RefPtr<Sprite> s = Sprite::create();
    s->setVisible(false);
    addChild(s, 0);
    return s.get();
}

bool Policy::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    leaving = false;
    bool portrait = isPortrait(Director::shared().winSize());
    landscapePanel = portrait ? addUnseenPanel() : addArt(kLandscapePanel, 0, 0, true, true);
    portraitPanel = portrait ? addArt(kPortraitPanel, 0, 0, true, false) : addUnseenPanel();
    landscapeLink = addArt(kLandscapeLink, 32, 356, true, true);
    portraitLink = addArt(kPortraitLink, 16, 478, true, false);
    okSprite = addArt(kOk, 480, 100, false, true);
    if (portrait) {
        landscapePanel->setVisible(false);
        portraitPanel->setVisible(true);
        landscapeLink->setVisible(false);
        portraitLink->setVisible(true);
        okSprite->setPosition(Utils::getWidth(320), Utils::getHeight(80));
    }
    return true;
}

void Policy::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addHandler(this, TouchDispatcher::kMenuPriority, true);
}

bool Policy::touchBegan(Touch& touch) {
    Point p = touch.location();
    // Both links count, the hidden one too: its area still asks for the page.
    bool onLink = landscapeLink->boundingBox().containsPoint(p) || portraitLink->boundingBox().containsPoint(p);
    if (onLink && !leaving) PlatformBridge::sendMessage("loadPolicy", nullptr);
    if (okSprite->boundingBox().containsPoint(p) && !leaving) {
        UserDefault::shared().setBoolForKey("scaleY", false);
        UserDefault::shared().setIntegerForKey("adData", 0);
        leaving = true;
        Director::shared().replaceScene(TransitionFade::create(0.5, MainMenu::scene()));
    }
    return false;
}

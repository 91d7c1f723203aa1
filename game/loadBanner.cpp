#include "loadBanner.h"

#include <algorithm>

#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

RefPtr<loadBanner> loadBanner::create() {
    return makeRef<loadBanner>();
}

loadBanner::~loadBanner() {
    PlatformBridge::removeCallbackGroup("bannerSel");
}

void loadBanner::loadBannerAd(Layer* layer) {
    if (!UserDefault::shared().getBoolForKey("scaleY", false)) {
        layerToFit = layer;
        setScale();
    } else {
        setSceneScale(layer);
    }
}

void loadBanner::setScale() {
    RefPtr<Dictionary> params = Dictionary::create();
    params->setString("bundleid", "loadADMob");
    PlatformBridge::sendMessage("loadAdMobBanner", params);
    PlatformBridge::removeCallbackGroup("bannerSel");
    if (layerToFit) {
        PlatformBridge::addCallback(
            "bannerSel", "returnFromBanner", [this](Node*, Dictionary* p) { returnFromBanner(layerToFit, p); },
            layerToFit);
    }
}

void loadBanner::returnFromBanner(Node*, Dictionary* params) {
    // A refused height (the bridge has logged why) leaves the screens as they are, and the next
    // menu asks again.
    String* bundle = params ? params->stringForKey("bundleid") : nullptr;
    if (!bundle) {
        Log::print("returnFromBanner came without a bundleid; no banner height");
        return;
    }
    if (!PlatformBridge::bannerHeight(bundle->text())) return;
    UserDefault::shared().setBoolForKey("scaleY", true);
    setSceneScale(layerToFit);
}

void loadBanner::setSceneScale(Layer* layer) {
    fitBelowBanner(layer);
}

bool loadBanner::fitBelowBanner(Layer* layer) {
    if (!layer) return false;
    UserDefault& settings = UserDefault::shared();
    if (!settings.getBoolForKey("scaleY", false)) return false;
    int h = static_cast<int>(Director::shared().winSize().height);
    if (h <= 0) return false;
    int stored = settings.getIntegerForKey("adData");
    // A banner as tall as the window (or taller, or negative) would make the screen vanish
    // or turn upside down; keep at least one row of the game.
    int banner = std::clamp(stored, 0, std::max(0, h - 1));
    if (banner != stored) Log::print("banner height %d is outside 0..%d; using %d", stored, h - 1, banner);
    float a = static_cast<float>(banner);
    Log::debug("ad size form java %f", a);
    Log::debug("device scene height %d", h);
    float s = 1.0f - static_cast<float>(a / h);
    Log::debug("scale of scene %f", s);
    layer->setAnchorPoint({0, 0});
    layer->setScaleY(s);
    return true;
}

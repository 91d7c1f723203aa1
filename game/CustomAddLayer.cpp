#include "CustomAddLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/render/TextureCache.h"

using namespace engine;

const std::array<CustomAddLayer::Promotion, CustomAddLayer::kPromotions>& CustomAddLayer::promotions() {
    struct Row {
        const char* name;
        const char* link;
    };
    // Row n - 1 is tile n, as the art build draws it; the build makes this list from the table.
    static constexpr Row kRows[] = {
#include "PromotionTable.inc"
    };
    static_assert(std::size(kRows) == kPromotions, "assets/promotions.csv must list one row per promotion tile");
    static const std::array<Promotion, kPromotions> table = [] {
        std::array<Promotion, kPromotions> t;
        for (int n = 1; n <= kPromotions; ++n) {
            char image[64];
            std::snprintf(image, sizeof image, "CustomAddImage/addImage%i.jpg", n);
            t[n - 1] = {kRows[n - 1].name, image, kRows[n - 1].link};
        }
        return t;
    }();
    return table;
}

CustomAddLayer::~CustomAddLayer() {
    // Another tile comes up on the next visit: a long session need not keep all eleven decoded.
    if (adIndex >= 1 && adIndex <= kPromotions) TextureCache::shared().removeTexture(promotions()[adIndex - 1].image);
}

bool CustomAddLayer::initWithAdds() {
    if (!Layer::init()) return false;
    adIndex = 1 + static_cast<int>(lrand48() % kPromotions);
    const std::string& tile = promotions()[adIndex - 1].image;

    Size win = Utils::getWinSize();
    RefPtr<MenuItemImage> item = MenuItemImage::create(tile, tile, this, &CustomAddLayer::addBtnCallBack);
    if (!item) return false;
    adItem = item;
    adItem->setTag(adIndex);
    adItem->setPosition(win.width * 0.5f, win.height * 0.5f);
    Utils::makeMultiResolution(adItem);
    adItem->setScale(0);
    RefPtr<Menu> menu = Menu::create({adItem});
    adMenu = menu;
    adMenu->setPosition(0, 0);
    addChild(adMenu, 15);
    adItem->runAction(EaseElasticOut(ScaleTo::create(0.7, win.height / 960), 1.0f));

    // The close button lives in the tile's own space, so it grows and moves with the tile.
    RefPtr<MenuItemImage> cross = MenuItemImage::create(
        "CustomAddImage/addCrossbtn.png", "CustomAddImage/addCrossbtn.png", this, &CustomAddLayer::crossBtnAction);
    if (!cross) return false;
    closeItem = cross;
    closeItem->setTag(2);
    Size tileSize = adItem->contentSize();
    closeItem->setPosition(tileSize.width * 0.98f, tileSize.height * 0.98f);
    RefPtr<Menu> crossMenu = Menu::create({closeItem});
    closeMenu = crossMenu;
    closeMenu->setPosition(0, 0);
    adItem->addChild(closeMenu);
    return true;
}

void CustomAddLayer::addBtnCallBack(Node* item) {
    int n = item->tag();
    if (n >= 1 && n <= kPromotions) {
        RefPtr<Dictionary> params = Dictionary::create();
        params->setString("bundleid", promotions()[n - 1].link);
        PlatformBridge::sendMessage("loadMoreApp", params);
    }
    notifyDelegate();
}

void CustomAddLayer::crossBtnAction() {
    notifyDelegate();
}

// The owner removes this layer here, so nothing may touch it afterwards.
void CustomAddLayer::notifyDelegate() {
    if (delegate) delegate->NotificationWithObjectFromDialogue(0, this);
}

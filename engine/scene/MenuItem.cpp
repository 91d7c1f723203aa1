/*
 * Builds a menu item from one or two sprites and shows one of them at a time. The setters change
 * only the enabled and selected flags, then updateImages() derives both sprites' visibility from
 * them. The menu calls selected() and unselected() as the finger moves, and activate() to run the
 * callback.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            Callback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    if (!item->initWithFiles(normalFile, selectedFile, std::move(callback))) return nullptr;
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    RefPtr<Sprite> normal = Sprite::create(normalFile);
    RefPtr<Sprite> selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    // The normal picture is required, as it sets the content size; a missing selected one is
    // allowed.
    if (!normal) return false;
    for (Sprite* s : {normal.get(), selected.get()}) {
        if (!s) continue;
        // With the corner as anchor and the default position, both pictures start at the item's
        // own (0, 0), where rect() starts too.
        s->setAnchorPoint({0, 0});
        addChild(s);
    }
    normal_ = normal.get();
    selectedSprite_ = selected.get();
    setContentSize(normal_->contentSize());
    updateImages();
    return true;
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling drops the selection, so enabling the item again shows the normal picture.
    if (!enabled) selected_ = false;
    updateImages();
}

void MenuItemImage::selected() {
    if (!enabled_) return;
    selected_ = true;
    updateImages();
}

void MenuItemImage::unselected() {
    selected_ = false;
    updateImages();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Node> keep(this);  // the callback may remove the item from its menu
    callback_(this);
}

void MenuItemImage::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    // A node's opacity covers only its own drawing, so it is passed on to the sprites by hand.
    if (normal_) normal_->setOpacity(o);
    if (selectedSprite_) selectedSprite_->setOpacity(o);
}

void MenuItemImage::updateImages() {
    // Without a selected picture the normal one stays visible, even while the item is selected.
    bool showSelected = selected_ && selectedSprite_;
    if (normal_) normal_->setVisible(!showSelected);
    if (selectedSprite_) selectedSprite_->setVisible(showSelected);
}

}  // namespace engine

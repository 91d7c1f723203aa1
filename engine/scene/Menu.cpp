/*
 * Follows one touch at a time across the menu's items. touchBegan() claims a touch that hits an
 * item, touchMoved() shifts the selection to whatever is under the finger, and touchEnded()
 * activates the selected item if the finger is still on it. selectedItem_ may become null during a
 * claimed touch, so tracking_ separately records that one is in progress.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Stage.h"

namespace engine {

RefPtr<Menu> Menu::create(std::initializer_list<MenuItemImage*> items) {
    RefPtr<Menu> m = makeRef<Menu>();
    if (!m) return nullptr;
    int z = 0;
    for (MenuItemImage* item : items) {
        // Later items get a higher z, so they draw on top and are hit first. Nulls use up no
        // number: {a, null, b} gives a 0 and b 1.
        if (item) m->addChild(item, z++);
    }
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    Size win = Stage::shared().winSize();
    // Item positions count from here: in a 480 by 320 window an item at (0, 0) sits at (240, 160).
    setPosition(win.width / 2, win.height / 2);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Stage::shared().touchDispatcher().addHandler(this, TouchDispatcher::kMenuPriority, true);
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItemImage* Menu::itemAt(Point world) const {
    const auto& kids = children();
    // Topmost first: children draw in order, so the last one is on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // An item scaled to nothing (say, about to spring up) has no touch area to hit.
        AffineTransform t = item->nodeToWorldTransform();
        if (t.a * t.d - t.b * t.c == 0) continue;
        if (item->rect().containsPoint(item->convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // While one finger is tracked a second is refused, so it cannot take over the selection.
    if (tracking_ || !enabled_ || !isRunning() || !shownOnScreen()) return false;
    selectedItem_ = itemAt(touch.location());
    if (!selectedItem_) return false;
    selectedItem_->selected();
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch& touch) {
    MenuItemImage* now = itemAt(touch.location());
    if (now == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    // Sliding off every item leaves this null, and sliding onto another selects that one, so the
    // touch stays usable until it ends.
    selectedItem_ = now;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch& touch) {
    tracking_ = false;
    // The local reference keeps the item alive through its callback, and the menu's own state is
    // already reset if that callback removes the menu.
    RefPtr<MenuItemImage> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // Fire only when the finger is still over the item it started on.
    if (itemAt(touch.location()) == item.get()) item->activate();
}

void Menu::touchCancelled(Touch&) {
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // A touch may still be down when the menu leaves. Were tracking_ left set, touchBegan() would
    // refuse every touch after the menu came back.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
    Layer::onExit();
}

}  // namespace engine

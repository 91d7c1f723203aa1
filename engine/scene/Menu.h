#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// Holds menu items and turns taps on them into their callbacks. A menu only reacts to
// visible, enabled items whose ancestors are all visible; it claims a touch that begins on an
// item (which then shows its selected picture) and fires when the touch ends over that item.
// Menus take touches before layers (priority -128) and swallow what they claim.
// Like a layer, a menu covers the window; it starts at the window's centre.
class Menu : public Layer {
  public:
    static RefPtr<Menu> create(std::initializer_list<MenuItemImage*> items = {});
    bool init() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

  private:
    MenuItemImage* itemAt(Point world) const;
    bool shownOnScreen() const;

    RefPtr<MenuItemImage> selectedItem_;  // kept while the finger is down, even if it is removed
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine

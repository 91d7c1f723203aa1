#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A tappable item of a menu showing a normal and a selected picture.
// Its content size is the normal picture's. The callback gets the item as sender.
class MenuItemImage : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        Callback callback);
    // Binds a member function of `self` that takes the sender.
    template <class T>
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile, T* self,
                                        void (T::*method)(Node*)) {
        return create(normalFile, selectedFile, [self, method](Node* sender) { (self->*method)(sender); });
    }
    // Binds a member function of `self` that takes nothing.
    template <class T>
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile, T* self,
                                        void (T::*method)()) {
        return create(normalFile, selectedFile, [self, method](Node*) { (self->*method)(); });
    }

    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, Callback callback);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void selected();
    void unselected();
    // Runs the callback (enabled items only).
    void activate();

    // The touch area in the item's own space.
    Rect rect() const { return Rect(0, 0, contentSize().width, contentSize().height); }
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedSprite_; }

    void setOpacity(uint8_t o) override;

  private:
    void updateImages();

    Callback callback_;
    Sprite* normal_ = nullptr;  // children, owned by the tree
    Sprite* selectedSprite_ = nullptr;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine

#pragma once

#include "CustomAddLayer.h"
#include "CustomDelegates.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The last screen of a play-through: the picture the dress-up saved, full-screen, with the
// cross-promotion tile on top and three wiggling buttons: save to the gallery, replay, home.
// It takes no touches itself; only the menus do.
class SavePhotoScene : public engine::Layer, public CustomDelegates {
  public:
    // The baby sprite is accepted and not used: the picture comes from "picture1.png".
    static engine::RefPtr<SavePhotoScene> create(engine::Sprite* sprite);
    static engine::RefPtr<engine::Scene> scene(engine::Sprite* sprite);
    ~SavePhotoScene() override;
    using engine::Layer::init;
    bool init(engine::Sprite* sprite);

    void loadImage();
    void buttonTappedCallback(engine::Node* sender);
    void restartAlertCallBack(engine::Node* node, engine::Dictionary* data);
    // The promotion tile is done: it goes for the rest of the visit.
    void NotificationWithObjectFromDialogue(int code, engine::Layer* layer) override;

    // All owned by the node tree.
    CustomAddLayer* promoLayer = nullptr;
    engine::Layer* pictureLayer = nullptr;
    engine::Sprite* pictureSprite = nullptr;
    engine::Sprite* lineSprite = nullptr;
    engine::MenuItemImage* saveItem = nullptr;
    engine::MenuItemImage* replayItem = nullptr;
    engine::MenuItemImage* homeItem = nullptr;

  private:
    engine::MenuItemImage* addButton(const char* art, int tag, float fx, float fy);
    void savePicture();
};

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
    // pictureWritten is false when the dress-up could not write that file this time: whatever is
    // there is from an earlier play-through and is neither shown nor saved.
    static engine::RefPtr<SavePhotoScene> create(engine::Sprite* sprite, bool pictureWritten = true);
    static engine::RefPtr<engine::Scene> scene(engine::Sprite* sprite, bool pictureWritten = true);
    ~SavePhotoScene() override;
    using engine::Layer::init;
    bool init(engine::Sprite* sprite, bool pictureWritten);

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

    bool pictureWritten_ = true;  // by the dress-up, this play-through
    bool hasPicture_ = false;     // the picture was read and is on the screen
    bool restarting_ = false;     // a restart answer came: later ones change nothing
};

#pragma once

#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The choice of baby. The first baby pops up where it stands, the second slides in from beyond
// the left edge; a tap on either stores the choice, ticks it and goes on to the bath. Arriving
// here also clears the markers the activity scenes leave in the stored settings.
class SelectionScene : public engine::Layer {
  public:
    static engine::RefPtr<SelectionScene> create() { return engine::makeRef<SelectionScene>(); }
    static engine::RefPtr<engine::Scene> scene();
    bool init() override;
    // Fits the screen below a banner that became known while it was moving in.
    void onEnterTransitionDidFinish() override;

    void loadMenuItems();
    void moveCharacter2();
    void moveCharacter3();
    void animateButtons();
    void menuButtonCallback(engine::Node* sender);
    // Both items stay hidden, so these only run when called directly.
    void backButtonTapped();
    void forwardButtonTapped1();

    static constexpr int kFirstBabyTag = 1;
    static constexpr int kSecondBabyTag = 2;

    // Null until the first frame has laid the babies out.
    engine::MenuItemImage* firstBaby() const { return firstItem; }
    engine::MenuItemImage* secondBaby() const { return secondItem; }
    engine::Menu* firstBabyMenu() const { return firstMenu; }
    engine::Menu* secondBabyMenu() const { return secondMenu; }
    engine::MenuItemImage* backButton() const { return backItem; }
    engine::MenuItemImage* forwardButton() const { return forwardItem; }
    // The tick on the latest choice, or null.
    engine::Sprite* tick() const { return tickSprite; }

  private:
    engine::MenuItemImage* addItem(const char* file, engine::Point menuPosition, int z, engine::Menu*& menu,
                                   engine::MenuItemImage::Callback callback);
    engine::Array* newSceneArray();

    engine::Sprite* background = nullptr;
    engine::MenuItemImage* firstItem = nullptr;
    engine::MenuItemImage* secondItem = nullptr;
    engine::Menu* firstMenu = nullptr;
    engine::Menu* secondMenu = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    engine::MenuItemImage* forwardItem = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::Menu* forwardMenu = nullptr;
    engine::Sprite* tickSprite = nullptr;
    engine::RefPtr<engine::Array> sceneArray;
    bool fittedBelowBanner = false;
};

#pragma once

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "loadBanner.h"

// The title screen: the baby with blinking eyes and the title, then, after three seconds, a
// pulsing play button (on to the baby choice) and a more-games button (the maker's store page).
// Building it restarts the background music and asks for a banner.
class MainMenu : public loadBanner {
  public:
    static engine::RefPtr<MainMenu> create() { return engine::makeRef<MainMenu>(); }
    static engine::RefPtr<engine::Scene> scene();
    bool init() override;

    void loadMenuItems();
    void animateButtons();
    void eyeBlink();
    void menuButtonCallback(engine::Node* sender);

    static constexpr int kPlayTag = 1;
    static constexpr int kMoreGamesTag = 3;
    // The store page that lists the maker's other games.
    static constexpr const char* kMoreAppsLink = "https://apps.example.org/sudsy-friends";

    engine::Sprite* closedEyes() const { return closedEyesSprite; }
    // Null until the buttons appear.
    engine::MenuItemImage* playButton() const { return playItem; }
    engine::MenuItemImage* moreGamesButton() const { return moreGamesItem; }

  private:
    engine::Sprite* addArt(const char* file, float x, float y, int z);
    engine::MenuItemImage* addButton(const char* file, int tag, double fx, double fy, engine::Menu*& menu);

    engine::Sprite* background = nullptr;
    engine::Sprite* closedEyesSprite = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* title = nullptr;
    engine::MenuItemImage* playItem = nullptr;
    engine::MenuItemImage* moreGamesItem = nullptr;
    engine::Menu* playMenu = nullptr;
    engine::Menu* moreGamesMenu = nullptr;
};

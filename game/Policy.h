#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The privacy notice shown first on every start: a link that asks the host for the privacy
// page, and an OK button that resets the banner settings and moves on to the main menu.
// Landscape and portrait art are chosen once, when the screen is built.
class Policy : public engine::Layer {
  public:
    static engine::RefPtr<Policy> create() { return engine::makeRef<Policy>(); }
    static engine::RefPtr<engine::Scene> scene();
    bool init() override;
    // The pictures the notice loads in a window of this size, in the order it loads them.
    static std::vector<std::string> pictures(engine::Size window);

    void registerWithTouchDispatcher() override;
    // Never claims: the touch goes on to any other handler.
    bool touchBegan(engine::Touch& touch) override;

  private:
    engine::Sprite* addArt(const char* file, float x, float y, bool bottomLeft, bool shown);
    // The panel of the orientation the window does not have: a hidden sprite with no picture.
    engine::Sprite* addUnseenPanel();

    bool leaving = false;
    engine::Sprite* landscapePanel = nullptr;
    engine::Sprite* portraitPanel = nullptr;
    engine::Sprite* landscapeLink = nullptr;
    engine::Sprite* portraitLink = nullptr;
    engine::Sprite* okSprite = nullptr;
};

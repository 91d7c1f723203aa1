#pragma once

#include "engine/Scene.h"
#include "loadBanner.h"

// The title screen. For now its backdrop and the banner request; the rest comes with its own work.
class MainMenu : public loadBanner {
  public:
    static engine::RefPtr<MainMenu> create() { return engine::makeRef<MainMenu>(); }
    static engine::RefPtr<engine::Scene> scene();
    bool init() override;
};

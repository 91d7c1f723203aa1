#pragma once

#include "engine/app/Application.h"

// The application object: starts the director on the first screen and pauses and resumes
// the game and its sound around the background.
class GameApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

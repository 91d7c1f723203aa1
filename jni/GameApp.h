#pragma once

#include "engine/app/Application.h"

// The application object: starts the director on the first screen and pauses and resumes
// the game and its sound around the background.
class GameApp : public engine::Application {
  public:
    // The window's size is known and its GL context is still to be made: the first screen's
    // pictures start decoding meanwhile.
    static void prefetchFirstScreen(int width, int height);
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

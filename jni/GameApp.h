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
    // Resumes the music only when the stored switch lets it play.
    void applicationWillEnterForeground() override;
    // Music follows the stored switch ("isMuteOnOff"): off holds it, on lets it go on (or starts
    // the game's track past the notice). While the game is away nothing changes until it returns.
    void applyMusicSwitch();

  private:
    static bool noticeShows();
    bool away_ = false;
};

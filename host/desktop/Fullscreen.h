#pragma once

#include <SDL2/SDL.h>

// F11 and Alt+Enter. A window manager makes the window fullscreen when SDL asks it to; on an X
// server with none (a kiosk, a bare Xvfb) nobody does, yet SDL takes the window for screen-sized
// and the picture lands outside it. There the window is put over the whole screen by hand.
class Fullscreen {
  public:
    // Switches `window` between fullscreen and its last windowed place; false, logged, on failure.
    bool toggle(SDL_Window* window);
    bool on(SDL_Window* window) const;

    // True unless SDL draws on an X server that has no window manager running.
    static bool hasWindowManager(SDL_Window* window);

  private:
    bool byHand_ = false;  // fullscreen by our own placing, not SDL's
    SDL_Rect windowed_{};
};

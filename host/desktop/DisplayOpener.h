#pragma once

#include <string>

// Starts SDL's video on the display the environment names (DISPLAY, WAYLAND_DISPLAY, or the driver
// SDL_VIDEODRIVER asks for). When none can be opened it says, in one line, which display was tried
// and why it failed, so a player can tell a typing error from a server that is not running.
class DisplayOpener {
  public:
    // True when SDL's video runs on a display a person can see; otherwise `why` holds the line.
    static bool open(std::string& why);
};

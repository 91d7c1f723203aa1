#pragma once

#include <vector>

#include "host/common/HostOverlay.h"

// Touches that wait for the game's later pictures. The page fetches them after the first frame;
// until they are there a touch could take the game to a screen whose pictures are missing, so the
// host keeps it, and the game stands still, until they have come. Then they are handed on in order.
class HeldTouches {
  public:
    // Keeps the touch when something is held already, or when it begins and `ready` is false;
    // false: pass it on now.
    bool hold(bool ready, HostOverlay::Phase phase, float x, float y);
    bool holding() const { return !held_.empty(); }
    // Hands every kept touch to the overlay, in the order they came.
    void release(HostOverlay& overlay);

  private:
    struct Touch {
        HostOverlay::Phase phase;
        float x, y;
    };
    std::vector<Touch> held_;
};

#pragma once

namespace engine {

// Whether anything that shows on screen may have changed since the window was last drawn. Every
// change that can alter a frame raises it (a node's look or place, the tree, a picture's pixels, a
// scene change, the host's band); drawing the window lowers it. A frame in which it stays low
// draws nothing, and the host keeps showing the last picture. When in doubt, raise it.
class ScreenChange {
  public:
    static void mark() { pending_ = true; }
    static bool pending() { return pending_; }
    static void clear() { pending_ = false; }

  private:
    static inline bool pending_ = true;
};

}  // namespace engine

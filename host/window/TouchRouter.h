#pragma once

#include <cstdint>
#include <functional>

#include "host/common/HostOverlay.h"

union SDL_Event;

// Makes SDL's pointer events the game's one touch: the mouse's left button, or the first finger
// of a touch. SDL's mouse copies of finger events are dropped (they would be a second touch), as
// are other fingers and a mouse press while a finger is down, and the reverse.
class TouchRouter {
  public:
    explicit TouchRouter(HostOverlay& overlay) : overlay_(overlay) {}

    // One event, for a window `unitWidth` x `unitHeight` in SDL's window units (the mouse's)
    // whose drawable is `pixelWidth` x `pixelHeight` (the overlay's pixels). True when it was a
    // finger event, whether or not it became the touch.
    bool handle(const SDL_Event& e, int unitWidth, int unitHeight, int pixelWidth, int pixelHeight);
    // The system took the touch away (minimised, hidden): the overlay cancels it and the next
    // press, by mouse or finger, starts a new one.
    void cancel();
    // A host that must keep touches back for a while (the browser, while pictures come) is asked
    // first: true keeps that one from the overlay.
    using Hold = std::function<bool(HostOverlay::Phase phase, float x, float y)>;
    void setHold(Hold hold) { hold_ = std::move(hold); }

  private:
    enum class Source { None, Mouse, Finger };
    void pass(HostOverlay::Phase phase, float x, float y);

    HostOverlay& overlay_;
    Hold hold_;
    Source source_ = Source::None;
    int64_t finger_ = 0;
};

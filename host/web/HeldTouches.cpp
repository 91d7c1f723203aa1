#include "host/web/HeldTouches.h"

bool HeldTouches::hold(bool ready, HostOverlay::Phase phase, float x, float y) {
    // Only a new touch waits: the rest of one that went on already goes on too.
    if (held_.empty() && (ready || phase != HostOverlay::Phase::Down)) return false;
    held_.push_back({phase, x, y});
    return true;
}

void HeldTouches::release(HostOverlay& overlay) {
    std::vector<Touch> touches = std::move(held_);
    held_.clear();
    for (const Touch& t : touches)
        overlay.pointer(t.phase, t.x, t.y);
}

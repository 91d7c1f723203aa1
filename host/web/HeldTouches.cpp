#include "host/web/HeldTouches.h"

bool HeldTouches::hold(bool ready, HostOverlay::Phase phase, float x, float y) {
    if (ready && held_.empty()) return false;
    held_.push_back({phase, x, y});
    return true;
}

void HeldTouches::release(HostOverlay& overlay) {
    std::vector<Touch> touches = std::move(held_);
    held_.clear();
    for (const Touch& t : touches)
        overlay.pointer(t.phase, t.x, t.y);
}

/*
 * Works out one scale and one centred rectangle in the constructor, then maps points both ways
 * with them.
 */
#include "host/common/Letterbox.h"

#include <algorithm>

Letterbox::Letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
    : frameWidth_(static_cast<float>(std::max(frameWidth, 1))),
      frameHeight_(static_cast<float>(std::max(frameHeight, 1))) {
    auto ww = static_cast<float>(std::max(windowWidth, 1));
    auto wh = static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio lets both sides fit: a 640x960 frame in a 1280x960 window gets min(2, 1) =
    // 1 and lands at x = 320, y = 0.
    scale_ = std::min(ww / frameWidth_, wh / frameHeight_);
    placed_.width = frameWidth_ * scale_;
    placed_.height = frameHeight_ * scale_;
    placed_.x = (ww - placed_.width) / 2;
    placed_.y = (wh - placed_.height) / 2;
}

std::optional<Letterbox::Point> Letterbox::toFrame(Point window) const {
    Point p{(window.x - placed_.x) / scale_, (window.y - placed_.y) / scale_};
    // A point on the frame's edge is in, also after rounding on the way there and back.
    constexpr float slack = 1e-3f;
    if (p.x < -slack || p.y < -slack || p.x > frameWidth_ + slack || p.y > frameHeight_ + slack) return {};
    // A point let in by the slack is pulled onto the edge, so -0.0005 comes out as 0.
    p.x = std::clamp(p.x, 0.f, frameWidth_);
    p.y = std::clamp(p.y, 0.f, frameHeight_);
    return p;
}

Letterbox::Point Letterbox::toWindow(Point frame) const {
    return {placed_.x + frame.x * scale_, placed_.y + frame.y * scale_};
}

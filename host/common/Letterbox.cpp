#include "host/common/Letterbox.h"

#include <algorithm>

Letterbox::Letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
    : frameWidth_(static_cast<float>(std::max(frameWidth, 1))),
      frameHeight_(static_cast<float>(std::max(frameHeight, 1))) {
    auto ww = static_cast<float>(std::max(windowWidth, 1));
    auto wh = static_cast<float>(std::max(windowHeight, 1));
    scale_ = std::min(ww / frameWidth_, wh / frameHeight_);
    placed_.width = frameWidth_ * scale_;
    placed_.height = frameHeight_ * scale_;
    placed_.x = (ww - placed_.width) / 2;
    placed_.y = (wh - placed_.height) / 2;
}

std::optional<Letterbox::Point> Letterbox::toFrame(Point window) const {
    Point p{(window.x - placed_.x) / scale_, (window.y - placed_.y) / scale_};
    // The frame's last pixel row and column end at its size; a point on that edge is still in.
    if (p.x < 0 || p.y < 0 || p.x > frameWidth_ || p.y > frameHeight_) return {};
    return p;
}

Letterbox::Point Letterbox::toWindow(Point frame) const {
    return {placed_.x + frame.x * scale_, placed_.y + frame.y * scale_};
}

#pragma once

#include <optional>

// Fits the game's frame (a fixed size for the whole run) into a window of any shape with its
// aspect kept, centred, with bars on the two spare sides. Pure arithmetic, shared by every host
// that scales the frame (the desktop window, the browser page). Coordinates have the origin at
// the top-left, in pixels.
class Letterbox {
  public:
    struct Point {
        float x = 0;
        float y = 0;
    };
    // Where the frame lands in the window.
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    // Frame and window sizes in pixels; a side of 0 or less counts as 1.
    Letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

    const Rect& frameInWindow() const { return placed_; }
    // Window pixels per frame pixel.
    float scale() const { return scale_; }
    // A window point to the frame point under it; empty when the point is in a bar or outside.
    std::optional<Point> toFrame(Point window) const;
    // A frame point to where it shows in the window.
    Point toWindow(Point frame) const;

  private:
    float frameWidth_;
    float frameHeight_;
    float scale_ = 1;
    Rect placed_;
};

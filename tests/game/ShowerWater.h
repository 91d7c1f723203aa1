#pragma once

#include <vector>

#include "GameHarness.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// The shower's water as the window shows it: the pixels that change when the shower's emitters
// are hidden for one extra drawing. Measured on the drawn frame, so it holds for wherever the
// particles really are, whatever the emitters' settings say.
class ShowerWater {
  public:
    // Draws two frames of a drawing harness; empty when the shower sprays nothing.
    ShowerWater(GameHarness& game, engine::Node* shower);

    // Window pixels (origin bottom-left) that show water.
    const std::vector<engine::Point>& pixels() const { return pixels_; }
    int countInside(const engine::Rect& windowBox) const;
    // The mean height of the water pixels; 0 when there are none.
    float meanY() const;

    // A node's bounding box on the window (no rotation on the way up).
    static engine::Rect onWindow(engine::Node* node);

  private:
    std::vector<engine::Point> pixels_;
};

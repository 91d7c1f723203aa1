#pragma once

#include <cstdint>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"

namespace engine {

class Texture;

// Draws the scene graph with GL ES 2. Nodes call these while they are visited.
class Renderer {
  public:
    // Starts a frame of the window (size in points) and clears it.
    void beginFrame(Size windowSize);
    // Submits what is queued and presents the frame.
    void endFrame();

    // Queues a quad showing `rect` of `texture` (content units, origin top-left of the picture),
    // spanning (0,0)-(rect.size) in node space, placed by `nodeToWorld`.
    void drawTexturedQuad(Texture* texture, const Rect& rect, const AffineTransform& nodeToWorld,
                          uint8_t opacity, BlendFunc blend);
};

}  // namespace engine

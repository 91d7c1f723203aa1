#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"

namespace engine {

// The window frame last drawn, as it was queued, so that the next one can be drawn only where it
// differs: a frame whose batches line up with the kept ones redraws the area of the quads that
// moved or changed (where they were and where they are), clipped, over the kept pixels.
class FrameDamage {
  public:
    // A draw call as queued: what it draws with, and its vertices.
    struct Batch {
        unsigned texture = 0;
        unsigned program = 0;
        BlendFunc blend;
        uint32_t firstVertex = 0;
        uint32_t count = 0;  // quads, or points
        bool nearest = false;
        bool points = false;
        Size stretch = {1, 1};
        // Draws with the same things (the vertices aside).
        bool sameLook(const Batch& o) const {
            return texture == o.texture && program == o.program && blend == o.blend && nearest == o.nearest &&
                   points == o.points && stretch == o.stretch;
        }
    };

    // The area (window points) in which `batches` over `vertices` draw differently from the kept
    // frame; false when the frames do not line up and the whole window must be drawn.
    bool changedArea(const std::vector<Batch>& batches, const Vertex* vertices, Rect& area) const;
    // Keeps this frame as the one the window holds. `vertices` is swapped with the kept storage:
    // the caller gets the old one back (with its room) to queue the next frame into.
    void keep(const std::vector<Batch>& batches, std::unique_ptr<Vertex[]>& vertices, size_t& room);
    // The window no longer holds a kept frame.
    void forget() { valid_ = false; }
    bool valid() const { return valid_; }

  private:
    std::vector<Batch> batches_;
    std::unique_ptr<Vertex[]> vertices_;
    size_t room_ = 0;
    bool valid_ = false;
};

}  // namespace engine

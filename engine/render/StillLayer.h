#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// Which of a window frame's quads are drawn from one picture of the frame's size (the layer)
// instead of one by one. A still quad (the same picture, place and colour as in the frame before,
// or as the layer already holds it) goes into the layer unless it overlaps a quad drawn live
// before it: the layer is drawn first, so only a quad that nothing live below it touches may be
// moved under the live ones. The picture is the same as drawing every quad in order. The layer
// is drawn again only where what it holds changed. Bookkeeping only: the renderer draws.
// Ownership rule: the layer's quads hold their pictures, so a GL name it compares stays theirs.
class StillLayer {
  public:
    StillLayer();
    // One quad as queued: what it draws with, and its corners.
    struct Quad {
        RefPtr<Texture> owner;  // null for plain colour
        unsigned texture = 0;
        unsigned program = 0;
        BlendFunc blend;
        bool nearest = false;
        Vertex v[4];
        bool same(const Quad& o) const;
        Rect box() const;
    };
    // At most this many quads a frame are looked at; the rest are drawn live.
    static constexpr size_t kMostQuads = 256;

    // Starts sorting a frame's quads. `allStill` takes every picture as still (a scene's first
    // frame, or its picture at rest drawn ahead during its transition).
    void beginFrame(bool allStill);
    // Sorts the next quad of the frame; true when it goes into the layer. `live` quads (particles,
    // pictures drawn into) never do.
    bool add(const Quad& quad, bool live);
    // Ends the frame: the areas (window points) in which the layer's picture must be drawn again
    // (none when it stays as it is), valid until the next frame; `all` gets their bounding box.
    const std::vector<Rect>& endFrame(Rect& all);

    // What the layer holds, in drawing order.
    const std::vector<Quad>& quads() const { return held_; }
    // True when `texture` is drawn into the layer (its original is needed only to draw it again).
    bool holds(const Texture* texture) const;
    // The layer's picture is gone (a new size, a lost context): it holds nothing.
    void clear();

  private:
    // An index of `list` holding a quad like `q`, searched from `from` on first; -1 when none.
    static int find(const std::vector<Quad>& list, const Quad& q, size_t from);

    std::vector<Quad> held_;  // what the layer's picture shows
    std::vector<Quad> next_;  // what it must show after this frame
    std::vector<Quad> seen_;  // this frame's pictures, for the next one to compare with
    std::vector<Quad> last_;  // the frame before's
    size_t heldAt_ = 0, lastAt_ = 0;
    static constexpr size_t kLiveBoxes = 32;
    static constexpr size_t kChangedBoxes = 8;
    std::vector<Rect> changed_;
    std::vector<Rect> liveBoxes_;  // where the quads drawn live so far lie
    bool allStill_ = false;
    size_t looked_ = 0;
};

}  // namespace engine

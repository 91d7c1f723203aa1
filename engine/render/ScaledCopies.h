#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// The renderer's copies of big pictures at the very size and place the window shows them. Drawn
// scaled, a picture costs a software rasteriser its filtering on every pixel of every frame; drawn
// from a copy made once at that size it is a plain one-to-one copy, with the same pixels. A copy
// is wanted for a picture drawn at the same place for half a second of frames running, so one
// that only pauses between the beats of an animation gets none. It is forgotten when the picture
// is drawn elsewhere, or after a second of frames without it: a picture that comes and goes (eyes
// that blink) keeps its copy, moving pictures and other scenes' pictures keep none.
// Bookkeeping only: the renderer makes the copies.
class ScaledCopies {
  public:
    // Where a picture lands: its corners in target pixels (left, bottom, right, top) and the part
    // of it shown (texture coordinates u0, v0, u1, v1).
    using Key = std::array<float, 8>;
    // At most this much pixel memory in copies.
    static constexpr size_t kBudgetBytes = 48u << 20;
    // Frames a picture stays in place before it is copied.
    static constexpr uint64_t kSettleFrames = 30;
    // Frames a picture may go undrawn and keep its copy.
    static constexpr uint64_t kKeepFrames = 60;

    struct Sighting {
        Texture* copy = nullptr;   // drawn from this, when there is one
        bool wanted = false;       // else: worth making one now,
        Texture* spare = nullptr;  // into this earlier copy's storage when it is the right size
    };
    // Notes that `picture` is drawn so in this frame. Copies made in an earlier GL context are dropped.
    Sighting sight(Texture* picture, const Key& key, uint64_t generation);
    // Keeps a copy just made (or made again) for the picture last sighted; false (and not kept)
    // over the budget.
    bool keep(Texture* picture, RefPtr<Texture> copy);
    // Ends a frame: forgets what has not been drawn for kKeepFrames.
    void endFrame();
    void clear() { entries_.clear(); }
    // Forgets what the frame just ended did not draw (a scene change is done: the old scene's
    // pictures are gone, and their copies with them).
    void forgetUndrawn() {
        std::erase_if(entries_, [this](const Entry& e) { return e.lastFrame + 1 < frame_; });
    }
    size_t bytes() const;

  private:
    struct Entry {
        RefPtr<Texture> picture;
        Key key{};
        RefPtr<Texture> copy;
        bool current = false;      // the copy shows the picture as `key` places it
        bool refused = false;      // no room for a copy of it there
        uint64_t placedFrame = 0;  // when it came to `key`
        uint64_t lastFrame = 0;
    };
    Entry* find(const Texture* picture);
    // Pixel memory of a copy (none for null).
    static size_t bytesOf(const Texture* copy);

    std::vector<Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace engine

/*
 * Keeps one entry per sighted picture and decides, by counting frames, when a scaled copy is worth
 * making. sight() answers with a usable copy, a wish for one, or neither; after a wish, keep()
 * stores what was made. endFrame() advances the counter that every age here is measured against,
 * so it has to run once a frame.
 */
#include "engine/render/ScaledCopies.h"

#include <algorithm>

namespace engine {

ScaledCopies::Entry* ScaledCopies::find(const Texture* picture) {
    for (Entry& e : entries_) {
        if (e.picture.get() == picture) return &e;
    }
    return nullptr;
}

ScaledCopies::Sighting ScaledCopies::sight(Texture* picture, const Key& key, uint64_t generation) {
    Entry* e = find(picture);
    if (!e) {
        entries_.push_back({RefPtr<Texture>(picture), key, nullptr, false, false, frame_, frame_});
        return {};
    }
    if (e->copy && e->copy->glGeneration() != generation) {
        e->copy = nullptr;
        e->current = false;
    }
    if (e->lastFrame + 1 < frame_) e->placedFrame = frame_;  // away for a while: it settles again
    e->lastFrame = frame_;
    if (!(e->key == key)) {
        // Moved, or drawn in two places: the copy no longer fits (its storage may serve again).
        e->key = key;
        e->current = false;
        e->refused = false;
        e->placedFrame = frame_;
        return {};
    }
    if (e->current) return {e->copy.get(), false, nullptr};
    // A picture placed in frame 10 is first wanted in frame 40. Drawn in two places each frame,
    // its key keeps changing and it never settles.
    bool settled = frame_ - e->placedFrame >= kSettleFrames && !e->refused;
    return {nullptr, settled, settled ? e->copy.get() : nullptr};
}

bool ScaledCopies::keep(Texture* picture, RefPtr<Texture> copy) {
    Entry* e = find(picture);
    if (!e || !copy) return false;
    // The copy being replaced comes off the total first; one redrawn into its own storage skips
    // the test.
    if (copy != e->copy && bytes() - bytesOf(e->copy.get()) + bytesOf(copy.get()) > kBudgetBytes) {
        e->refused = true;  // not made again every frame while it stays here
        return false;
    }
    e->copy = std::move(copy);
    e->current = true;
    return true;
}

size_t ScaledCopies::bytesOf(const Texture* copy) {
    return copy ? static_cast<size_t>(copy->pixelWidth()) * copy->pixelHeight() * 4 : 0;
}

void ScaledCopies::endFrame() {
    // Last drawn in frame 10, an entry goes at the end of frame 70.
    std::erase_if(entries_, [this](const Entry& e) { return e.lastFrame + kKeepFrames <= frame_; });
    ++frame_;
}

size_t ScaledCopies::bytes() const {
    size_t total = 0;
    for (const Entry& e : entries_)
        total += bytesOf(e.copy.get());
    return total;
}

}  // namespace engine

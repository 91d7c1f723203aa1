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
        entries_.push_back({RefPtr<Texture>(picture), key, nullptr, frame_});
        return {};
    }
    if (e->copy && e->copy->glGeneration() != generation) e->copy = nullptr;
    bool steady = e->key == key && e->lastFrame + 1 >= frame_;
    if (!steady) {
        // Moved, or drawn in two places: no copy fits.
        e->key = key;
        e->copy = nullptr;
    }
    e->lastFrame = frame_;
    if (e->copy) return {e->copy.get(), false};
    return {nullptr, steady};
}

bool ScaledCopies::keep(Texture* picture, RefPtr<Texture> copy) {
    Entry* e = find(picture);
    if (!e || !copy) return false;
    size_t size = static_cast<size_t>(copy->pixelWidth()) * copy->pixelHeight() * 4;
    if (bytes() + size > kBudgetBytes) return false;
    e->copy = std::move(copy);
    return true;
}

void ScaledCopies::endFrame() {
    std::erase_if(entries_, [this](const Entry& e) { return e.lastFrame < frame_; });
    ++frame_;
}

size_t ScaledCopies::bytes() const {
    size_t total = 0;
    for (const Entry& e : entries_) {
        if (e.copy) total += static_cast<size_t>(e.copy->pixelWidth()) * e.copy->pixelHeight() * 4;
    }
    return total;
}

}  // namespace engine

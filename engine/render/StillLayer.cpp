#include "engine/render/StillLayer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

Rect unite(const Rect& a, const Rect& b) {
    if (a.size.empty()) return b;
    if (b.size.empty()) return a;
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

StillLayer::StillLayer() {
    // Room kept for a frame's quads: sorting them allocates nothing in play.
    for (std::vector<Quad>* list : {&held_, &next_, &seen_, &last_})
        list->reserve(kMostQuads);
    liveBoxes_.reserve(kLiveBoxes);
    changed_.reserve(kChangedBoxes);
}

bool StillLayer::Quad::same(const Quad& o) const {
    return owner == o.owner && texture == o.texture && program == o.program && blend == o.blend &&
           nearest == o.nearest && std::memcmp(v, o.v, sizeof v) == 0;
}

Rect StillLayer::Quad::box() const {
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[k].x);
        y0 = std::min(y0, v[k].y);
        x1 = std::max(x1, v[k].x);
        y1 = std::max(y1, v[k].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

int StillLayer::find(const std::vector<Quad>& list, const Quad& q, size_t from) {
    // Quads come in the same order frame after frame: the next one is almost always the match.
    for (size_t i = from; i < list.size(); ++i)
        if (list[i].same(q)) return static_cast<int>(i);
    for (size_t i = 0; i < std::min(from, list.size()); ++i)
        if (list[i].same(q)) return static_cast<int>(i);
    return -1;
}

void StillLayer::beginFrame(bool allStill) {
    next_.clear();
    seen_.clear();
    heldAt_ = lastAt_ = 0;
    liveBoxes_.clear();
    allStill_ = allStill;
    looked_ = 0;
}

bool StillLayer::add(const Quad& quad, bool live) {
    Rect box = quad.box();
    if (!live && looked_++ < kMostQuads) {
        seen_.push_back(quad);
        bool still = allStill_;
        if (!still) {
            int at = find(held_, quad, heldAt_);
            if (at >= 0) heldAt_ = static_cast<size_t>(at) + 1;
            still = at >= 0;
        }
        if (!still) {
            int at = find(last_, quad, lastAt_);
            if (at >= 0) lastAt_ = static_cast<size_t>(at) + 1;
            still = at >= 0;
        }
        bool under = std::any_of(liveBoxes_.begin(), liveBoxes_.end(),
                                 [&box](const Rect& live) { return live.intersectsRect(box); });
        if (still && !under) {
            next_.push_back(quad);
            return true;
        }
    }
    // Drawn live: nothing it touches may go under it. Boxes apart, so that two live quads far
    // from each other do not hold back everything between them.
    if (liveBoxes_.size() < kLiveBoxes)
        liveBoxes_.push_back(box);
    else
        liveBoxes_.back() = unite(liveBoxes_.back(), box);
    return false;
}

const std::vector<Rect>& StillLayer::endFrame(Rect& all) {
    std::swap(last_, seen_);
    changed_.clear();
    all = Rect();
    // What differs lies between the quads both lists begin and end with.
    size_t n = held_.size(), m = next_.size(), begin = 0, end = 0;
    while (begin < n && begin < m && held_[begin].same(next_[begin]))
        ++begin;
    while (end < n - begin && end < m - begin && held_[n - 1 - end].same(next_[m - 1 - end]))
        ++end;
    // Each quad's own box (where it was, where it is), merged where they overlap: two small
    // changes far apart do not repaint everything between them.
    auto note = [this, &all](const Quad& q) {
        Rect box = q.box();
        if (box.size.empty()) return;
        all = unite(all, box);
        for (Rect& r : changed_) {
            if (r.intersectsRect(box)) {
                r = unite(r, box);
                return;
            }
        }
        if (changed_.size() < kChangedBoxes)
            changed_.push_back(box);
        else
            changed_.back() = unite(changed_.back(), box);
    };
    for (size_t i = begin; i < n - end; ++i)
        note(held_[i]);
    for (size_t i = begin; i < m - end; ++i)
        note(next_[i]);
    std::swap(held_, next_);
    return changed_;
}

bool StillLayer::holds(const Texture* texture) const {
    return std::any_of(held_.begin(), held_.end(), [texture](const Quad& q) { return q.owner.get() == texture; });
}

void StillLayer::clear() {
    held_.clear();
    next_.clear();
    seen_.clear();
    last_.clear();
}

}  // namespace engine

#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The box the quads or points of a batch cover, grown as they are added.
struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;

    void add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // One quad (four corners) or one point sprite (its centre, its side in u).
    void add(const Vertex* v, bool point) {
        if (point) {
            float half = std::abs(v->u) / 2;
            add(v->x - half, v->y - half);
            add(v->x + half, v->y + half);
            return;
        }
        for (int k = 0; k < 4; ++k)
            add(v[k].x, v[k].y);
    }
    void addAll(const Vertex* v, uint32_t count, bool points) {
        for (uint32_t q = 0; q < count; ++q)
            add(v + (points ? q : q * 4), points);
    }
};

}  // namespace

bool FrameDamage::changedArea(const std::vector<Batch>& batches, const Vertex* vertices, Rect& area) const {
    if (!valid_ || batches.size() != batches_.size()) return false;
    Box box;
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& now = batches[i];
        const Batch& was = batches_[i];
        const Vertex* a = vertices + now.firstVertex;
        const Vertex* b = vertices_.get() + was.firstVertex;
        uint32_t per = now.points ? 1 : 4;
        if (now.sameLook(was) && now.count == was.count) {
            // Equal runs are the common case: compared whole first, quad by quad only when they differ.
            if (std::memcmp(a, b, sizeof(Vertex) * per * now.count) == 0) continue;
            for (uint32_t q = 0; q < now.count; ++q) {
                if (std::memcmp(a + q * per, b + q * per, sizeof(Vertex) * per) == 0) continue;
                box.add(a + q * per, now.points);
                box.add(b + q * per, was.points);
            }
        } else {
            // Another picture, blend or count: everything either draws.
            box.addAll(a, now.count, now.points);
            box.addAll(b, was.count, was.points);
        }
    }
    if (box.x0 > box.x1) {
        area = Rect();
        return true;
    }
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1))
        return false;
    area = Rect(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    return true;
}

void FrameDamage::keep(const std::vector<Batch>& batches, std::unique_ptr<Vertex[]>& vertices, size_t& room) {
    batches_ = batches;
    std::swap(vertices_, vertices);
    std::swap(room_, room);
    valid_ = true;
}

}  // namespace engine

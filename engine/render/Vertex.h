#pragma once

#include <cstdint>

namespace engine {

// One corner of a quad as the renderer queues it: position in window points, texture coordinate
// (origin top-left of the picture), premultiplied colour bytes. A point sprite is one vertex: its
// centre, and in u its side in points.
struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

}  // namespace engine

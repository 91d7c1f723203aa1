#pragma once

namespace engine {

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color4F&) const = default;
};

}  // namespace engine

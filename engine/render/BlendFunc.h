#pragma once

namespace engine {

// A GL blend function as two factor enums (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, ...), kept as plain
// numbers so that code outside the GL module needs no GL header.
struct BlendFunc {
    unsigned src = 1;       // GL_ONE
    unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    // Factor values, equal to the GL ES 2 enums.
    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcColor = 0x0300;
    static constexpr unsigned kOneMinusSrcColor = 0x0301;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;
    static constexpr unsigned kDstAlpha = 0x0304;
    static constexpr unsigned kOneMinusDstAlpha = 0x0305;

    // The right blend for premultiplied pictures.
    static constexpr BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }

    bool operator==(const BlendFunc&) const = default;
};

}  // namespace engine

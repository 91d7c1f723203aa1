#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The kind and size of a picture file, read from its first bytes without decoding it: decoders
// make room for whatever size a header claims before they find out the data is not there.
class PictureHeader {
  public:
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    uint32_t width = 0;
    uint32_t height = 0;

    // Reads a PNG's IHDR chunk or a JPEG's first start-of-frame segment; false, with the reason,
    // for a missing file, another kind of file or a header that is cut short or damaged.
    bool read(const std::string& path, std::string& failure);
    // True when both sides are 1 to maxSide pixels; false, with the reason, otherwise.
    bool fits(int maxSide, std::string& failure) const;
};

}  // namespace engine

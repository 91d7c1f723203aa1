#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA bytes, rows from the top.
class Image {
  public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    // Known to be opaque throughout: it was decoded from a file with no alpha channel.
    bool opaque = false;

    bool empty() const { return width <= 0 || height <= 0; }

    // Largest side, in pixels, that loadFile accepts when the caller knows no GL limit.
    static constexpr int kDefaultMaxSide = 8192;

    // Decodes a PNG or JPG file with sides of 1 to maxSide pixels; false (and the image left empty)
    // when it is missing, of another kind, damaged or larger. The size comes from the header, so a
    // file that claims to be huge is refused before anything is allocated. The reason goes into
    // *failure when given, else into one log line.
    bool loadFile(const std::string& path, int maxSide = kDefaultMaxSide, std::string* failure = nullptr);
    // Frees what decoding keeps for the calling thread (the decoder's error text): a thread of its
    // own that decoded pictures calls this before it ends.
    static void releaseThreadState();
    // Multiplies colour by alpha, as the renderer's blending expects (nothing to do when opaque).
    void premultiplyAlpha();
    // Writes a PNG, as RGBA or, without alpha, as RGB. False on failure (logged with the reason),
    // and then a file that was there before is left as it was.
    bool savePng(const std::string& path, bool withAlpha) const;
};

}  // namespace engine

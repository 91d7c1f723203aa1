#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

namespace engine {

// A picture ready for drawing: premultiplied RGBA pixels and, once drawn, a GL texture.
// Sizes: pixel size is what the file holds; content size is in points (pixels / content scale).
// Ownership rule: shared through RefPtr (the texture cache holds one reference per file).
class Texture : public Ref {
  public:
    // A texture with no pixels: sprites with it draw nothing.
    static RefPtr<Texture> createEmpty();
    // From premultiplied RGBA pixels, rows from the top.
    static RefPtr<Texture> createWithPixels(int width, int height, std::vector<uint8_t> pixels, float contentScale = 1);
    // Decodes a file with sides of at most maxSide pixels. A missing, corrupt or larger file gives
    // an empty texture; the reason goes into *failure when given, else into one log line.
    static RefPtr<Texture> createWithFile(const std::string& path, float contentScale = 1,
                                          int maxSide = Image::kDefaultMaxSide, std::string* failure = nullptr);
    // From a picture already decoded from `path` and premultiplied.
    static RefPtr<Texture> createWithImage(Image image, const std::string& path, float contentScale = 1);
    // A stand-in for a picture that cannot be loaded: a soft checker with a border, of the
    // picture's pixel size, so it shows where the picture belongs and keeps its touch area.
    static RefPtr<Texture> createPlaceholder(int width, int height, float contentScale = 1);
    // A picture of `path` whose header gave its pixel size, decoded only when it is first drawn
    // or looked at (opacity, visible part): for a host that seldom or never draws. Data that
    // turns out to be damaged then gives a placeholder of that size, with one log line.
    static RefPtr<Texture> createUndecoded(const std::string& path, int width, int height, float contentScale = 1);
    // Where that log line goes (the texture cache names the picture as it was asked for); by
    // default, the log with the file's path.
    using DecodeFailureReport = void (*)(const Texture& texture, const std::string& text);
    static void setDecodeFailureReport(DecodeFailureReport report);
    ~Texture() override;

    bool empty() const { return pixelWidth_ <= 0 || pixelHeight_ <= 0; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float contentScale() const { return contentScale_; }
    Size contentSize() const { return {pixelWidth_ / contentScale_, pixelHeight_ / contentScale_}; }
    const std::string& path() const { return path_; }
    // Every pixel fully opaque (known from the pixels it was made with; render targets never are).
    bool isOpaque() {
        measure();
        return opaque_ && !renderTarget_;
    }
    // The part of the picture (content units, origin top-left) outside which every pixel is
    // transparent, one pixel wider each way; empty when it all is; all of it for render targets.
    Rect visibleRect();
    // Every pixel on the picture's outer edge fully transparent: sampled beyond its edge (clamped),
    // it draws nothing.
    bool hasClearEdges() {
        measure();
        return clearEdges_ && !renderTarget_;
    }
    // This picture with a ring of transparent pixels around it (made once, kept with it), for
    // drawing that samples beyond the edge; itself when its edges are clear already.
    Texture* withClearEdges();

    // CPU copy of the pixels (dropped after upload when the file can be read or the pixels made again).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // GL side, managed by the renderer's GL device: the texture name and the context it lives in.
    unsigned glName() const { return glName_; }
    uint64_t glGeneration() const { return glGeneration_; }
    void setGl(unsigned name, uint64_t generation) {
        glName_ = name;
        glGeneration_ = generation;
        glNearest_ = false;
    }
    // Pixels to upload: the CPU copy, decoding the file again if it was dropped.
    const std::vector<uint8_t>& pixelsForUpload();
    void dropPixelsIfReloadable();
    // Gives up its GL texture, and its CPU pixels when they can be read or made again; the next
    // draw uploads it again. Render targets keep theirs: nothing else holds what was drawn.
    // Only between frames: a queued draw must not name it.
    void releaseStorage();
    // Gives up its storage, as releaseStorage(), when it is drawn from a copy at its drawn size and
    // big enough for that to matter (a small picture that moves now and then, a pulsing button,
    // would be decoded again at every move for little memory).
    void releaseBehindCopy();
    // GL storage or CPU pixels held, in bytes.
    size_t storageBytes() const;
    // Set when it is made ready for drawing; the texture cache clears it to see what a frame draws.
    void noteDrawn() { drawn_ = true; }
    bool drawnSinceNoted() const { return drawn_; }
    void clearDrawn() { drawn_ = false; }
    // Render targets own GL storage without CPU pixels.
    void setRenderTarget(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
        renderTarget_ = true;
    }
    bool isRenderTarget() const { return renderTarget_; }
    // The filter its GL texture has now: nearest (true) or linear (as made).
    bool glNearest() const { return glNearest_; }
    void setGlNearest(bool nearest) { glNearest_ = nearest; }

  private:
    static RefPtr<Texture> makeWithPixels(int width, int height, std::vector<uint8_t> pixels, float contentScale,
                                          bool knownOpaque);
    // Finds whether the pixels are opaque and where the visible ones lie; knownOpaque skips the
    // search for a picture decoded from a file with no alpha channel.
    void measureAlpha(bool knownOpaque);
    // Decodes an undecoded picture, so that what measureAlpha finds is known.
    void measure() {
        if (!measured_) pixelsForUpload();
    }

    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float contentScale_ = 1;
    std::string path_;
    std::vector<uint8_t> pixels_;
    unsigned glName_ = 0;
    uint64_t glGeneration_ = 0;
    bool renderTarget_ = false;
    bool opaque_ = false;
    bool clearEdges_ = false;
    RefPtr<Texture> clearEdged_;
    int visible_[4] = {0, 0, 0, 0};  // pixels: left, top, right, bottom (exclusive)
    bool glNearest_ = false;
    bool placeholder_ = false;  // its pixels can be made again
    bool measured_ = true;      // false until an undecoded picture is first decoded
    bool drawn_ = false;
};

}  // namespace engine

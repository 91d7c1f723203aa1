/*
 * Builds textures from pixels, files or a generated checker, and manages how long their CPU pixels
 * and GL storage live. Creation goes through makeWithPixels, which measures alpha at once, except
 * for undecoded pictures, which only record size and path. For those, the first question about
 * opacity or visible area, or the first upload, runs pixelsForUpload, which decodes and then
 * measures. Pixels that can be read or made again may be dropped at any point after that;
 * pixelsForUpload brings them back.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/GLDevice.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {

// Pale lavender squares of 16 points with a 2-point plum border: soft enough for a child's
// screen, plain enough to see that a picture is missing. Premultiplied, like every texture.
std::vector<uint8_t> placeholderPixels(int width, int height, float contentScale) {
    if (width <= 0 || height <= 0) return {};
    struct Colour {
        unsigned r, g, b, a;
    };
    const Colour light{250, 246, 252, 220}, dark{226, 214, 240, 220}, border{150, 124, 176, 255};
    // At scale 2 a cell is 32 pixels and the border 4. The minimum of 1 keeps a tiny scale from
    // giving a cell of 0, which the loop divides by.
    const int cell = std::max(1, static_cast<int>(16 * contentScale));
    const int edge = std::max(1, static_cast<int>(2 * contentScale));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    uint8_t* p = pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            bool onEdge = x < edge || y < edge || x >= width - edge || y >= height - edge;
            const Colour& c = onEdge ? border : ((x / cell + y / cell) % 2 ? dark : light);
            // Adding 127 rounds to nearest instead of down: 250 at alpha 220 gives 55127 / 255 =
            // 216, where plain division would give 215.
            p[0] = static_cast<uint8_t>((c.r * c.a + 127) / 255);
            p[1] = static_cast<uint8_t>((c.g * c.a + 127) / 255);
            p[2] = static_cast<uint8_t>((c.b * c.a + 127) / 255);
            p[3] = static_cast<uint8_t>(c.a);
        }
    }
    return pixels;
}

void logDecodeFailure(const Texture& texture, const std::string& text) {
    Log::tagged("texture", "picture %s: %s", texture.path().c_str(), text.c_str());
}

Texture::DecodeFailureReport decodeFailureReport = logDecodeFailure;

}  // namespace

void Texture::setDecodeFailureReport(DecodeFailureReport report) {
    // Null restores the default, so the pointer can be called without a check.
    decodeFailureReport = report ? report : logDecodeFailure;
}

RefPtr<Texture> Texture::createEmpty() {
    return RefPtr<Texture>(new Texture());
}

RefPtr<Texture> Texture::createWithPixels(int width, int height, std::vector<uint8_t> pixels, float contentScale) {
    return makeWithPixels(width, height, std::move(pixels), contentScale, false);
}

RefPtr<Texture> Texture::makeWithPixels(int width, int height, std::vector<uint8_t> pixels, float contentScale,
                                        bool knownOpaque) {
    RefPtr<Texture> t(new Texture());
    // A buffer whose length does not match the size is refused and the texture stays empty, so
    // later loops can trust the dimensions. The cast makes the product size_t, not int.
    if (width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4) {
        t->pixelWidth_ = width;
        t->pixelHeight_ = height;
        t->pixels_ = std::move(pixels);
        t->contentScale_ = contentScale > 0 ? contentScale : 1;
        t->measureAlpha(knownOpaque);
    }
    return t;
}

RefPtr<Texture> Texture::createWithFile(const std::string& path, float contentScale, int maxSide,
                                        std::string* failure) {
    Image img;
    // The path is not stored on failure, so an empty texture never tries to read the file again.
    if (!img.loadFile(path, maxSide, failure)) return createEmpty();
    img.premultiplyAlpha();
    return createWithImage(std::move(img), path, contentScale);
}

RefPtr<Texture> Texture::createWithImage(Image image, const std::string& path, float contentScale) {
    RefPtr<Texture> t = makeWithPixels(image.width, image.height, std::move(image.pixels), contentScale, image.opaque);
    t->path_ = path;
    return t;
}

RefPtr<Texture> Texture::createPlaceholder(int width, int height, float contentScale) {
    RefPtr<Texture> t = createWithPixels(width, height, placeholderPixels(width, height, contentScale), contentScale);
    // A size of zero or less gives an empty texture, which must not be marked as having pixels to
    // remake.
    t->placeholder_ = !t->empty();
    return t;
}

RefPtr<Texture> Texture::createUndecoded(const std::string& path, int width, int height, float contentScale) {
    RefPtr<Texture> t(new Texture());
    if (width > 0 && height > 0) {
        t->pixelWidth_ = width;
        t->pixelHeight_ = height;
        t->contentScale_ = contentScale > 0 ? contentScale : 1;
        t->path_ = path;
        // Makes the first measure() or pixelsForUpload() decode the file and fill in opacity and
        // visible bounds.
        t->measured_ = false;
    }
    return t;
}

Texture* Texture::withClearEdges() {
    // hasClearEdges() comes first because it decodes an undecoded picture.
    if (hasClearEdges() || renderTarget_ || empty()) return this;
    if (clearEdged_) return clearEdged_.get();
    const std::vector<uint8_t>& from = pixelsForUpload();
    // A reload can fail and leave no pixels; the copy loop below would then read past the buffer.
    if (from.size() != static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4) return this;
    int w = pixelWidth_ + 2, h = pixelHeight_ + 2;
    std::vector<uint8_t> ringed(static_cast<size_t>(w) * h * 4, 0);
    size_t row = static_cast<size_t>(pixelWidth_) * 4;
    // Each row moves one down and one right. For a picture 4 wide, w is 6, so row 0 starts at byte
    // (1 * 6 + 1) * 4 = 28.
    for (int y = 0; y < pixelHeight_; ++y)
        std::copy_n(from.data() + y * row, row, ringed.data() + (static_cast<size_t>(y + 1) * w + 1) * 4);
    // Only after the copy: `from` refers to this texture's own pixels, which this call may free.
    dropPixelsIfReloadable();
    clearEdged_ = createWithPixels(w, h, std::move(ringed), contentScale_);
    return clearEdged_.get();
}

void Texture::measureAlpha(bool knownOpaque) {
    opaque_ = true;
    int x0 = pixelWidth_, y0 = pixelHeight_, x1 = -1, y1 = -1;
    const uint8_t* p = pixels_.data() + 3;
    // One pixel below 255 settles the question, so the search stops there. That leaves p partway
    // through, which is why it is set again before the second pass.
    for (int y = 0; y < pixelHeight_ && !knownOpaque; ++y) {
        for (int x = 0; x < pixelWidth_; ++x, p += 4) {
            if (*p == 255) continue;
            opaque_ = false;
            break;
        }
        if (!opaque_) break;
    }
    if (opaque_) {
        visible_[0] = visible_[1] = 0;
        visible_[2] = pixelWidth_;
        visible_[3] = pixelHeight_;
        return;
    }
    p = pixels_.data() + 3;
    for (int y = 0; y < pixelHeight_; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < pixelWidth_; ++x, p += 4) {
            if (*p == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) {
        visible_[0] = visible_[1] = visible_[2] = visible_[3] = 0;
        clearEdges_ = true;
        return;
    }
    // Columns count from 0: in a picture 10 wide with visible columns 3 to 6, both sides are
    // clear. The right bound below becomes 6 + 2 = 8, one for the exclusive end and one for the
    // filter.
    clearEdges_ = x0 > 0 && y0 > 0 && x1 < pixelWidth_ - 1 && y1 < pixelHeight_ - 1;
    // One pixel more each way: linear filtering reaches that far from a visible pixel.
    visible_[0] = std::max(0, x0 - 1);
    visible_[1] = std::max(0, y0 - 1);
    visible_[2] = std::min(pixelWidth_, x1 + 2);
    visible_[3] = std::min(pixelHeight_, y1 + 2);
}

Rect Texture::visibleRect() {
    measure();
    if (renderTarget_) return {0, 0, contentSize().width, contentSize().height};
    float k = contentScale_;
    return {visible_[0] / k, visible_[1] / k, (visible_[2] - visible_[0]) / k, (visible_[3] - visible_[1]) / k};
}

Texture::~Texture() {
    if (glName_) GLDevice::deleteTexture(glName_, glGeneration_);
}

const std::vector<uint8_t>& Texture::pixelsForUpload() {
    // Tried before the path: a picture whose first decode failed has both, and its checker is
    // remade without reading the bad file again.
    if (pixels_.empty() && placeholder_) pixels_ = placeholderPixels(pixelWidth_, pixelHeight_, contentScale_);
    if (pixels_.empty() && !path_.empty()) {
        Image img;
        std::string failure;  // the renderer says that the picture stays blank
        if (img.loadFile(path_, std::max(pixelWidth_, pixelHeight_), &failure)) {
            img.premultiplyAlpha();
            // The size was already given out and the bounds depend on it, so a file that now has
            // other dimensions is treated like one that failed.
            if (img.width == pixelWidth_ && img.height == pixelHeight_) pixels_ = std::move(img.pixels);
        }
        // Only the first decode of an undecoded picture falls back to a placeholder. A later
        // failed reload returns an empty vector.
        if (!measured_) {
            // Set before the report is called, so a report function that asks for opacity or
            // bounds does not start another decode.
            measured_ = true;
            if (pixels_.empty()) {
                if (failure.empty()) failure = "its size is not the one its header gave";
                decodeFailureReport(*this, failure + "; drawn as a " + std::to_string(pixelWidth_) + "x" +
                                               std::to_string(pixelHeight_) + " placeholder");
                placeholder_ = true;
                pixels_ = placeholderPixels(pixelWidth_, pixelHeight_, contentScale_);
            }
            // The file's opaque flag says nothing about the checker, whose squares have alpha 220,
            // so a placeholder is always searched.
            measureAlpha(img.opaque && !placeholder_);
        }
    }
    return pixels_;
}

void Texture::releaseStorage() {
    if (renderTarget_) return;
    if (glName_) GLDevice::deleteTexture(glName_, glGeneration_);
    glName_ = 0;
    glGeneration_ = 0;
    dropPixelsIfReloadable();
    // The ringed copy has no path and is no placeholder, so it gives up its GL texture but keeps
    // its pixels.
    if (clearEdged_) clearEdged_->releaseStorage();
}

void Texture::releaseBehindCopy() {
    // A quarter of a 1x backdrop: the backdrops, the baby and the tub, not the buttons.
    constexpr size_t kMinBytes = 512u << 10;
    // The limit is 524288 bytes: a 512x256 picture just reaches it, a 256x256 one (262144) keeps
    // its storage.
    if (static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4 >= kMinBytes) releaseStorage();
}

size_t Texture::storageBytes() const {
    // A texture holding both copies counts twice: 100x100 gives 40000 + 40000 bytes.
    size_t bytes = pixels_.size();
    if (glName_) bytes += static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4;
    return bytes;
}

void Texture::dropPixelsIfReloadable() {
    if (!path_.empty() || placeholder_) {
        pixels_.clear();
        // clear() alone keeps the capacity, so the memory would stay allocated.
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine

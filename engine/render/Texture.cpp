#include "engine/render/Texture.h"

#include <algorithm>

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
    const int cell = std::max(1, static_cast<int>(16 * contentScale));
    const int edge = std::max(1, static_cast<int>(2 * contentScale));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    uint8_t* p = pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            bool onEdge = x < edge || y < edge || x >= width - edge || y >= height - edge;
            const Colour& c = onEdge ? border : ((x / cell + y / cell) % 2 ? dark : light);
            p[0] = static_cast<uint8_t>((c.r * c.a + 127) / 255);
            p[1] = static_cast<uint8_t>((c.g * c.a + 127) / 255);
            p[2] = static_cast<uint8_t>((c.b * c.a + 127) / 255);
            p[3] = static_cast<uint8_t>(c.a);
        }
    }
    return pixels;
}

}  // namespace

RefPtr<Texture> Texture::createEmpty() {
    return RefPtr<Texture>(new Texture());
}

RefPtr<Texture> Texture::createWithPixels(int width, int height, std::vector<uint8_t> pixels, float contentScale) {
    RefPtr<Texture> t(new Texture());
    if (width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4) {
        t->pixelWidth_ = width;
        t->pixelHeight_ = height;
        t->pixels_ = std::move(pixels);
        t->contentScale_ = contentScale > 0 ? contentScale : 1;
        t->opaque_ = true;
        for (size_t i = 3; i < t->pixels_.size() && t->opaque_; i += 4)
            t->opaque_ = t->pixels_[i] == 255;
    }
    return t;
}

RefPtr<Texture> Texture::createWithFile(const std::string& path, float contentScale, int maxSide,
                                        std::string* failure) {
    Image img;
    if (!img.loadFile(path, maxSide, failure)) return createEmpty();
    img.premultiplyAlpha();
    RefPtr<Texture> t = createWithPixels(img.width, img.height, std::move(img.pixels), contentScale);
    t->path_ = path;
    return t;
}

RefPtr<Texture> Texture::createPlaceholder(int width, int height, float contentScale) {
    RefPtr<Texture> t = createWithPixels(width, height, placeholderPixels(width, height, contentScale), contentScale);
    t->placeholder_ = !t->empty();
    return t;
}

Texture::~Texture() {
    if (glName_) GLDevice::deleteTexture(glName_, glGeneration_);
}

const std::vector<uint8_t>& Texture::pixelsForUpload() {
    if (pixels_.empty() && placeholder_) pixels_ = placeholderPixels(pixelWidth_, pixelHeight_, contentScale_);
    if (pixels_.empty() && !path_.empty()) {
        Image img;
        std::string failure;  // the renderer says that the picture stays blank
        if (img.loadFile(path_, std::max(pixelWidth_, pixelHeight_), &failure)) {
            img.premultiplyAlpha();
            if (img.width == pixelWidth_ && img.height == pixelHeight_) pixels_ = std::move(img.pixels);
        }
    }
    return pixels_;
}

void Texture::dropPixelsIfReloadable() {
    if (!path_.empty() || placeholder_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine

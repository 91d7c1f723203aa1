#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/platform/GLDevice.h"
#include "engine/platform/Image.h"

namespace engine {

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
    }
    return t;
}

RefPtr<Texture> Texture::createWithFile(const std::string& path, float contentScale) {
    Image img;
    if (!img.loadFile(path)) {
        Log::tagged("texture", "cannot load picture %s", path.c_str());
        return createEmpty();
    }
    img.premultiplyAlpha();
    RefPtr<Texture> t = createWithPixels(img.width, img.height, std::move(img.pixels), contentScale);
    t->path_ = path;
    return t;
}

Texture::~Texture() {
    if (glName_) GLDevice::deleteTexture(glName_, glGeneration_);
}

const std::vector<uint8_t>& Texture::pixelsForUpload() {
    if (pixels_.empty() && !path_.empty()) {
        Image img;
        if (img.loadFile(path_)) {
            img.premultiplyAlpha();
            if (img.width == pixelWidth_ && img.height == pixelHeight_) pixels_ = std::move(img.pixels);
        }
    }
    return pixels_;
}

void Texture::dropPixelsIfReloadable() {
    if (!path_.empty()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine

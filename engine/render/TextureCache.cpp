#include "engine/render/TextureCache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/PictureHeader.h"

namespace engine {

namespace {

// A name under the resource root (not an absolute path): it may have a 2x twin and a known size.
bool isResourceName(const std::string& file) {
    return !file.empty() && file.front() != '/';
}

}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    // An art file that reads well to its header but not beyond, found when it is first drawn.
    Texture::setDecodeFailureReport([](const Texture& texture, const std::string& text) {
        TextureCache& cache = shared();
        for (const auto& [file, cached] : cache.textures_) {
            if (cached.get() == &texture) return cache.reportOnce(file, text);
        }
        Log::tagged("texture", "picture %s: %s", texture.path().c_str(), text.c_str());
    });
#ifdef __GLIBC__
    // Pictures come and go with the screens, and most are bigger than a mebibyte at 2x. glibc
    // raises its threshold for mapping a block alone after the first big one is freed, and from
    // then on keeps freed pixels in its heap until it is trimmed. Held at 1 MiB, each picture (and
    // the driver's storage for it) goes back to the system when freed; lower, the driver's own
    // blocks of each frame would be mapped and unmapped every frame.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

RefPtr<Texture> TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    bool hd = wantsHd(file, preferHd_);
    RefPtr<Texture> tex;
    std::string hdFailure;
    // The game's own art only: whether another file (a saved photo) can be read is the game's
    // business at once.
    bool whenDrawn = decodeWhenDrawn_ && isResourceName(file);
    if (std::string twin = hdFile(file, preferHd_); !twin.empty()) tex = load(twin, 2, whenDrawn, &hdFailure);
    std::string failure;
    if (!tex || tex->empty()) tex = load(FileUtils::fullPathForResource(file), 1, whenDrawn, &failure);
    if (tex->empty()) {
        tex = placeholder(isResourceName(file) ? file : "", hd);
        if (tex->empty()) {
            reportOnce(file, failure + "; not a known picture, so it shows nothing");
        } else {
            reportOnce(file, failure + "; drawn as a " + std::to_string(tex->pixelWidth()) + "x" +
                                 std::to_string(tex->pixelHeight()) + " placeholder");
        }
    } else if (!hdFailure.empty()) {
        reportOnce(file, "its hd file: " + hdFailure + "; the normal one is drawn");
    }
    textures_[file] = tex;
    return tex;
}

bool TextureCache::wantsHd(const std::string& file, bool highDetail) {
    return highDetail && isResourceName(file) && !FileUtils::hdResourceRoot().empty();
}

std::string TextureCache::hdFile(const std::string& file, bool highDetail) {
    if (!wantsHd(file, highDetail)) return "";
    std::string path = FileUtils::hdResourceRoot() + file;
    return FileUtils::fileExists(path) ? path : "";
}

RefPtr<Texture> TextureCache::load(const std::string& path, float contentScale, bool whenDrawn, std::string* failure) {
    Image image;
    if (prefetch_.take(path, maxPictureSide(), image))
        return Texture::createWithImage(std::move(image), path, contentScale);
    if (whenDrawn) {
        PictureHeader header;
        std::string why;
        if (header.read(path, why) && header.fits(maxPictureSide(), why))
            return Texture::createUndecoded(path, static_cast<int>(header.width), static_cast<int>(header.height),
                                            contentScale);
        if (failure) *failure = why;
        return Texture::createEmpty();
    }
    return Texture::createWithFile(path, contentScale, maxPictureSide(), failure);
}

void TextureCache::prefetch(const std::vector<std::string>& files, bool highDetail) {
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        std::string twin = hdFile(file, highDetail);
        paths.push_back(twin.empty() ? FileUtils::fullPathForResource(file) : twin);
    }
    prefetch_.start(std::move(paths), keptPixels_);
}

void TextureCache::reportOnce(const std::string& file, const std::string& text) {
    // A screen that empties the cache asks for its pictures again; the log says it once.
    if (reported_.insert(file).second) Log::tagged("texture", "picture %s: %s", file.c_str(), text.c_str());
}

RefPtr<Texture> TextureCache::placeholder(const std::string& file, bool hd) const {
    if (file.empty() || !placeholderSizes_) return Texture::createEmpty();
    int scale = hd ? 2 : 1;
    PixelSize size = placeholderSizes_(file, scale);
    // Without a known 2x size the normal one serves at scale 1. Both cover the same area: 200x100
    // at scale 2 and 100x50 at scale 1 are each 100x50 points.
    if ((size.width <= 0 || size.height <= 0) && hd) {
        scale = 1;
        size = placeholderSizes_(file, 1);
    }
    if (size.width <= 0 || size.height <= 0) return Texture::createEmpty();
    return Texture::createPlaceholder(size.width, size.height, static_cast<float>(scale));
}

void TextureCache::removeAllTextures() {
    // Only the cache's references go; a texture still held elsewhere lives on, and a later
    // addImage() makes a new one. reported_ stays, so failures are not logged twice.
    textures_.clear();
}

size_t TextureCache::releaseUnused() {
    return std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::watchDrawing() {
    for (auto& [file, texture] : textures_)
        texture->clearDrawn();
}

size_t TextureCache::releaseUndrawn() {
    size_t released = 0;
    for (auto& [file, texture] : textures_) {
        if (texture->drawnSinceNoted() || texture->storageBytes() == 0) continue;
        texture->releaseStorage();
        ++released;
    }
    return released;
}

size_t TextureCache::storageBytes() const {
    size_t bytes = 0;
    for (const auto& [file, texture] : textures_)
        bytes += texture->storageBytes();
    return bytes;
}

void TextureCache::reset() {
    prefetch_.drop();
    keptPixels_.setDirectory("");
    textures_.clear();
    reported_.clear();
    placeholderSizes_ = nullptr;
    decodeWhenDrawn_ = false;
    maxSide_ = 0;
    preferHd_ = false;
}

int TextureCache::maxPictureSide() const {
    // Zero, the value after reset(), means the decoder's default limit.
    return maxSide_ > 0 ? maxSide_ : Image::kDefaultMaxSide;
}

}  // namespace engine

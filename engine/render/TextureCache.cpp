#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    RefPtr<Texture> tex;
    bool relative = !file.empty() && file.front() != '/';
    if (relative && preferHd_ && !FileUtils::hdResourceRoot().empty()) {
        std::string hd = FileUtils::hdResourceRoot() + file;
        if (FileUtils::fileExists(hd)) tex = Texture::createWithFile(hd, 2);
    }
    if (!tex || tex->empty()) tex = Texture::createWithFile(FileUtils::fullPathForResource(file), 1);
    textures_[file] = tex;
    return tex;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine

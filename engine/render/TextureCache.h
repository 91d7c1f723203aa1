#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// One texture per picture file, shared by every sprite that shows it.
// Ownership rule: the cache holds one reference per file until it is removed.
class TextureCache {
  public:
    static TextureCache& shared();

    // The texture of a resource-relative (or absolute) file. On tall windows a 2x picture from the
    // high-detail root is preferred, with content scale 2, so content sizes stay the same.
    // A missing or corrupt file gives an empty texture (logged once; cached like any other).
    RefPtr<Texture> addImage(const std::string& file);
    void removeAllTextures();
    // Forgets one file's texture, so the next addImage reads the file again (it was rewritten).
    void removeTexture(const std::string& file) { textures_.erase(file); }
    size_t textureCount() const { return textures_.size(); }

    // Chooses whether 2x pictures are used (the director sets this from the window height).
    void setPreferHighDetail(bool v) { preferHd_ = v; }
    bool prefersHighDetail() const { return preferHd_; }

  private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    bool preferHd_ = false;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/ImagePrefetch.h"
#include "engine/render/Texture.h"

namespace engine {

// One texture per picture file, shared by every sprite that shows it.
// Ownership rule: the cache holds one reference per file until it is removed.
class TextureCache {
  public:
    struct PixelSize {
        int width = 0;
        int height = 0;
    };
    // The size in pixels of a resource-relative picture at scale 1, or 2 for the high-detail
    // pictures; {0, 0} when the picture is not known.
    using SizeLookup = std::function<PixelSize(const std::string& file, int scale)>;

    static TextureCache& shared();

    // The texture of a resource-relative (or absolute) file. On tall windows a 2x picture from the
    // high-detail root is preferred, with content scale 2, so content sizes stay the same.
    // A file that cannot be loaded gives a placeholder of the size the lookup knows, or else an
    // empty texture; either way cached like any other, and logged once (not again after
    // removeAllTextures()).
    RefPtr<Texture> addImage(const std::string& file);
    // Starts decoding these resource-relative files on a thread of their own (the 2x ones with
    // highDetail), for the addImage calls that will ask for them: the host calls this before it
    // makes its GL context, with the first screen's pictures.
    void prefetch(const std::vector<std::string>& files, bool highDetail);
    // Where the prefetched pictures' decoded pixels are kept between runs (empty: nowhere).
    void setKeptPixelsDir(const std::string& dir) { keptPixels_.setDirectory(dir); }
    // Pictures of the last prefetch that were read from the kept pixels; waits for the prefetch.
    size_t prefetchedFromKept() { return prefetch_.fromKept(); }
    // Frees prefetched pictures nobody asked for; how many there were.
    size_t dropPrefetched() { return prefetch_.drop(); }
    // Pictures of the last prefetch that came from it instead of their files.
    size_t prefetchedTaken() const { return prefetch_.taken(); }
    void removeAllTextures();
    // Forgets one file's texture, so the next addImage reads the file again (it was rewritten).
    void removeTexture(const std::string& file) { textures_.erase(file); }
    // Back to the start: no textures, nothing reported, no placeholder sizes, no GL limit, 1x pictures.
    void reset();
    size_t textureCount() const { return textures_.size(); }
    // Whether the cache holds a texture for this file (as addImage was asked for it).
    bool holds(const std::string& file) const { return textures_.count(file) != 0; }

    // Memory follows the screen. The director calls these when a scene change is done:
    // Forgets the pictures only the cache holds (no node, action or the renderer uses them), with
    // their pixels and GL storage; a later addImage reads the file again. Prefetched pictures
    // stay for whoever asks for them. How many were forgotten.
    size_t releaseUnused();
    // Clears every picture's drawn mark, to see what the next frame draws.
    void watchDrawing();
    // Pictures not drawn since watchDrawing() (a covered screen's, hidden ones) give up their GL
    // storage and pixels; they upload again when next drawn. How many did.
    size_t releaseUndrawn();
    // Bytes of GL storage and CPU pixels the cached pictures hold.
    size_t storageBytes() const;

    // Whether pictures are decoded when first drawn instead of when asked for (only their headers
    // read then): the director sets it for a host that draws only now and then, if ever (a
    // headless runner's screenshots), whose screens would otherwise decode pictures nobody sees.
    // Prefetched pictures come decoded either way.
    void setDecodeWhenDrawn(bool v) { decodeWhenDrawn_ = v; }
    bool decodesWhenDrawn() const { return decodeWhenDrawn_; }

    // Chooses whether 2x pictures are used (the director sets this from the window height).
    void setPreferHighDetail(bool v) { preferHd_ = v; }
    bool prefersHighDetail() const { return preferHd_; }

    // Where placeholder sizes come from (the game knows its art); empty: no placeholders.
    void setPlaceholderSizes(SizeLookup lookup) { placeholderSizes_ = std::move(lookup); }

    // Largest side in pixels a picture may have (the GL limit; the director sets it from its
    // renderer); 0: unknown, Image::kDefaultMaxSide applies. Larger files are refused unread.
    void setMaxPictureSide(int pixels) { maxSide_ = pixels; }
    // The limit in force, in pixels.
    int maxPictureSide() const;

  private:
    TextureCache();
    // Whether a 2x picture is looked for: a resource-relative file, high detail wanted, a 2x root.
    static bool wantsHd(const std::string& file, bool highDetail);
    // The 2x twin of the file when one is wanted and there is one; else "".
    static std::string hdFile(const std::string& file, bool highDetail);
    // The texture of one file: the prefetched picture when there is one, else decoded now, or
    // with `whenDrawn` when first drawn.
    RefPtr<Texture> load(const std::string& path, float contentScale, bool whenDrawn, std::string* failure);
    // A placeholder of the picture's size (the 2x size with `hd`), or an empty texture when the
    // lookup does not know it.
    RefPtr<Texture> placeholder(const std::string& file, bool hd) const;
    // Logs "picture FILE: TEXT" unless a line for that picture was logged before.
    void reportOnce(const std::string& file, const std::string& text);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> reported_;  // pictures whose failure is logged
    bool preferHd_ = false;
    bool decodeWhenDrawn_ = false;
    SizeLookup placeholderSizes_;
    int maxSide_ = 0;
    ImagePrefetch prefetch_;
    PixelCache keptPixels_;
};

}  // namespace engine

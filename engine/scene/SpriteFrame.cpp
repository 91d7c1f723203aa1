/*
 * Pairs a texture with a rectangle; a null texture is swapped for an empty one, and
 * createWithFile() covers the picture's full content size from 0, 0.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect) {
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->texture_ = texture ? RefPtr<Texture>(texture) : Texture::createEmpty();
    f->rect_ = rect;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::createWithFile(const std::string& file) {
    RefPtr<Texture> t = TextureCache::shared().addImage(file);
    Size s = t->contentSize();
    return create(t, Rect(0, 0, s.width, s.height));
}

}  // namespace engine

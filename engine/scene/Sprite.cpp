/*
 * Shows one rectangle of a texture as a single quad. Creation from a file, a texture or a frame
 * ends in initWithTexture(), and it and the setters pass through setTextureRect(), which keeps the
 * content size equal to the rectangle. Changes of texture or rectangle call ScreenChange::mark(),
 * and draw() hands the current state to the renderer.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> s(new Sprite());
    if (!s->initWithFile(file)) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    Size size = texture ? texture->contentSize() : Size{};
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    RefPtr<Sprite> s(new Sprite());
    if (!s->initWithTexture(texture, rect)) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    // A null frame gives an empty sprite here, not a null pointer.
    if (!frame) return create();
    return createWithTexture(frame->texture(), frame->rect());
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    ScreenChange::mark();
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    RefPtr<Texture> t = TextureCache::shared().addImage(file);
    Size size = t->contentSize();
    return initWithTexture(t, Rect(0, 0, size.width, size.height));
}

void Sprite::setTexture(Texture* texture) {
    // Compared before the assignment, while the old texture is still known. Two 64x64 textures
    // have equal rectangles, so setTextureRect() alone would not notice the swap.
    if (texture != texture_.get()) ScreenChange::mark();
    texture_ = texture;
    Size size = texture ? texture->contentSize() : Size{};
    setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!(rect == rect_)) ScreenChange::mark();
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Frames cut from the same texture skip this mark; setTextureRect() then marks if the
    // rectangle differs.
    if (frame->texture() != texture_.get()) ScreenChange::mark();
    texture_ = frame->texture();
    setTextureRect(frame->rect());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Nothing is sent to the renderer when there is no texture, no area or full transparency.
    if (!texture_ || texture_->empty() || rect_.size.empty() || opacity() == 0) return;
    renderer.drawTexturedQuad(texture_.get(), rect_, nodeToWorld, opacity(), blend_);
}

}  // namespace engine

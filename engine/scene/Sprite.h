#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A node that shows a rectangle of a texture, centred on its position by default.
// Its content size is the rectangle's size. A sprite whose file is missing is empty: it has
// no size and draws nothing. Textures are premultiplied, so the default blend is ONE, ONE_MINUS_SRC_ALPHA.
class Sprite : public Node {
  public:
    // An empty container sprite (no texture).
    static RefPtr<Sprite> create();
    // The whole picture of a resource file, through the texture cache.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithFile(const std::string& file);

    Texture* texture() const { return texture_.get(); }
    // Shows the whole of another texture (content size follows).
    void setTexture(Texture* texture);
    const Rect& textureRect() const { return rect_; }
    void setTextureRect(const Rect& rect);
    // Shows a frame (texture and rectangle), as frame animations do.
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) {
        blend_ = b;
        ScreenChange::mark();
    }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine

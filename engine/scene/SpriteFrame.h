#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture, in the texture's content-size units (origin top-left of the picture).
class SpriteFrame : public Ref {
  public:
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect);
    // The whole picture of a file, through the texture cache.
    static RefPtr<SpriteFrame> createWithFile(const std::string& file);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine

/*
 * Draws nodes into an offscreen framebuffer, whose texture a child sprite shows and whose pixels
 * can be saved as a PNG. init() builds the texture and the sprite; begin() pushes the framebuffer
 * as the renderer's target, visitInto() draws while it is current, and end() pops it. begin() and
 * readPixels() both go through prepare() first, so without a renderer they do nothing or return no
 * bytes.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Stage.h"

namespace engine {

RefPtr<RenderTexture> RenderTexture::create(int width, int height, bool depthBuffer) {
    return makeRef<RenderTexture>(width, height, depthBuffer);
}

bool RenderTexture::init(int width, int height, bool depthBuffer) {
    if (width <= 0 || height <= 0) {
        Log::tagged("render-texture", "cannot make a picture of %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    depth_ = depthBuffer;
    texture_ = Texture::createEmpty();
    // Sized before the sprite exists, because createWithTexture() takes its rectangle from the
    // texture's content size at that moment.
    texture_->setRenderTarget(width, height);
    Size size{static_cast<float>(width), static_cast<float>(height)};
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    sprite_ = Sprite::createWithTexture(texture_);
    // Half the content size puts the sprite's centre in the middle of this node: a 100x60 picture
    // places it at 50, 30.
    sprite_->setPosition(size.width / 2, size.height / 2);
    addChild(sprite_);
    // Make the framebuffer now when we can, so the picture starts out transparent.
    if (Renderer* r = Stage::shared().renderer()) prepare(r);
    return true;
}

RenderTexture::~RenderTexture() {
    GLDevice::deleteFramebuffer(framebuffer_, generation_);
}

Renderer::Target RenderTexture::target() const {
    return {framebuffer_.framebuffer, width_, height_, {static_cast<float>(width_), static_cast<float>(height_)}};
}

bool RenderTexture::prepare(Renderer* renderer) {
    return renderer && renderer->prepareFramebuffer(texture_, depth_, framebuffer_, generation_);
}

void RenderTexture::begin() {
    if (drawing_) {
        Log::tagged("render-texture", "begin() while already drawing into it");
        return;
    }
    Renderer* r = Stage::shared().renderer();
    if (!prepare(r)) return;
    r->pushTarget(target());
    drawingWith_ = r;
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // drawing_ stays false when begin() had no usable renderer, and drawingWith_ is then null.
    if (drawing_) drawingWith_->clearTarget(r, g, b, a, depth_);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    // Its picture has new pixels wherever it is shown.
    ScreenChange::mark();
    // The renderer may have been replaced meanwhile (context re-made); only pop our own push.
    if (drawingWith_ == Stage::shared().renderer()) drawingWith_->popTarget();
    drawingWith_ = nullptr;
}

void RenderTexture::visitInto(Node* node) {
    if (!node || !drawing_) return;
    node->visit(*drawingWith_, AffineTransform::identity());
}

std::vector<uint8_t> RenderTexture::readPixels() {
    Renderer* r = Stage::shared().renderer();
    if (!prepare(r)) return {};
    return r->readTargetPixels(target());
}

bool RenderTexture::saveToFile(const std::string& name, bool withAlpha) {
    std::string path = FileUtils::writablePath() + name;
    Image image;
    image.pixels = readPixels();
    if (image.pixels.empty()) {
        Log::tagged("render-texture", "nothing to save as %s: no renderer", path.c_str());
        return false;
    }
    image.width = width_;
    image.height = height_;
    // Divides each colour by its alpha, rounding to nearest: stored 64 at alpha 128 gives (64 *
    // 255 + 64) / 128 = 128. Alpha 0 is skipped because it would divide by zero, and 255 because
    // nothing would change. The cap at 255 matters when a colour is larger than its alpha.
    if (withAlpha) {
        // PNG keeps colour unmultiplied; loading premultiplies it again.
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            unsigned a = image.pixels[i + 3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c)
                image.pixels[i + c] = static_cast<uint8_t>(std::min(255u, (image.pixels[i + c] * 255 + a / 2) / a));
        }
    }
    return image.savePng(path, withAlpha);
}

}  // namespace engine

/*
 * Draws the director's scene without a visible window and hands back its pixels. The constructor
 * resets the shared director before sizing it, and gives it the renderer only if context and
 * renderer both came up, so ok() is to be checked before drawing. Pixels are answered from a copy
 * in memory, which changes only when a frame is read.
 */
#include "support/HeadlessRenderer.h"

#include "engine/app/Director.h"
#include "engine/platform/GLView.h"

namespace testing_support {

HeadlessRenderer::HeadlessRenderer(int width, int height) : width_(width), height_(height) {
    engine::Director::reset();
    engine::GLView::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    engine::Director::shared().setOpenGLView(&engine::GLView::shared());
    context_ = engine::HeadlessGLContext::create(width, height);
    ok_ = context_ && renderer_.init(context_.get());
    if (ok_) engine::Director::shared().setRenderer(&renderer_);
}

HeadlessRenderer::~HeadlessRenderer() {
    engine::Director::reset();
}

void HeadlessRenderer::draw() {
    engine::Director::shared().drawScene();
    readFrame();
}

void HeadlessRenderer::readFrame() {
    frame_ = renderer_.readPixels();
}

Pixel HeadlessRenderer::pixel(int x, int y) const {
    // Outside the window, or before a full frame was read, the answer is transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || frame_.size() != static_cast<size_t>(width_) * height_ * 4)
        return {0, 0, 0, 0};
    // The copy has its top row first while y counts from the bottom: at 640x960, pixel(0, 0)
    // starts at byte 959 * 640 * 4 = 2455040.
    size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]};
}

std::vector<Pixel> HeadlessRenderer::pixels() const {
    std::vector<Pixel> all;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            all.push_back(pixel(x, y));
    return all;
}

engine::RefPtr<engine::Texture> solidTexture(int width, int height, Pixel c) {
    // Adding 127 rounds to nearest: 3 at alpha 128 gives 511 / 255 = 2, where plain division would
    // give 1.
    auto mul = [&](int v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {mul(c.r), mul(c.g), mul(c.b), static_cast<uint8_t>(c.a)});
    return engine::Texture::createWithPixels(width, height, std::move(pixels));
}

void HeadlessRenderer::loseContext() {
    // The renderer is told before its context is destroyed. The director keeps pointing at the
    // same renderer object, so it needs no new wiring.
    renderer_.contextLost();
    context_.reset();
    context_ = engine::HeadlessGLContext::create(width_, height_);
    ok_ = context_ && renderer_.init(context_.get());
}

}  // namespace testing_support

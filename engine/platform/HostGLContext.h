#pragma once

#include "engine/platform/GLContext.h"

namespace engine {

// The GL ES 2 context a windowing host made (the desktop host's SDL window). The host keeps it
// current and presents frames itself (SDL_GL_SwapWindow), so the renderer draws into framebuffer 0,
// or, for a host that scales the game's frame into its window, into an offscreen framebuffer.
class HostGLContext : public GLContext {
  public:
    // Size of the window's drawable in pixels.
    // With `offscreen` the frame goes into a texture the host draws itself (Renderer::windowTexture).
    HostGLContext(int width, int height, bool offscreen = false)
        : width_(width), height_(height), offscreen_(offscreen) {}
    // Call when the window's drawable changes size.
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // True when the host's context is current on this thread (nothing to draw with otherwise).
    bool makeCurrent() override;
    void swap() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasWindowFramebuffer() const override { return !offscreen_; }

  private:
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
};

}  // namespace engine

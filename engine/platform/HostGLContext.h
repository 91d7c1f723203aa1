#pragma once

#include "engine/platform/GLContext.h"

namespace engine {

// The GL ES 2 context a windowing host made (the desktop host's SDL window). The host keeps it
// current and presents frames itself (SDL_GL_SwapWindow), so the renderer draws into framebuffer 0.
class HostGLContext : public GLContext {
  public:
    // Size of the window's drawable in pixels.
    HostGLContext(int width, int height) : width_(width), height_(height) {}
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
    bool hasWindowFramebuffer() const override { return true; }

  private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine

#pragma once

namespace engine {

// A GL ES 2 context that the renderer draws with. The host owns it; the renderer only borrows it.
class GLContext {
  public:
    virtual ~GLContext() = default;

    // Makes this context current on the calling thread; false if that fails.
    virtual bool makeCurrent() = 0;
    // Presents the finished frame (may do nothing when the host presents itself).
    virtual void swap() = 0;
    // The window's framebuffer size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True when the window is framebuffer 0; false when the renderer must draw the window into
    // an offscreen framebuffer of this size (headless), so frames can be read back.
    virtual bool hasWindowFramebuffer() const = 0;
};

}  // namespace engine

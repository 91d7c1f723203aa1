#pragma once

#include <memory>

#include "engine/platform/GLContext.h"

namespace engine {

// A GL ES 2 context with no window (EGL on Mesa, surfaceless, or a pbuffer where that is missing).
// The renderer draws the window into an offscreen framebuffer of the given size.
// Used by tests, benchmarks and the headless host.
class HeadlessGLContext : public GLContext {
  public:
    // A context for a window of width x height pixels; null (and one log line) when EGL fails.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height);
    ~HeadlessGLContext() override;

    bool makeCurrent() override;
    // Nothing shows the frame, so nothing else would make the driver finish it: without this a
    // game drawing every frame queues frames without end.
    void swap() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasWindowFramebuffer() const override { return false; }

  private:
    HeadlessGLContext() = default;
    bool open();

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;  // only for the pbuffer fallback
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine

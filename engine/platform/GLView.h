#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The drawing surface the host gave us: its size in pixels. With no design resolution the
// window size in points equals this frame size.
class GLView {
  public:
    // The process-wide view the host's surface entry fills in.
    static GLView& shared();

    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size s) { frameSize_ = s; }

  private:
    Size frameSize_;
};

}  // namespace engine

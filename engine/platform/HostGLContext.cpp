#include "engine/platform/HostGLContext.h"

#include <EGL/egl.h>

namespace engine {

bool HostGLContext::makeCurrent() {
    // Every host we have makes its GL ES context through EGL (SDL under X11 and Wayland, phones).
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

}  // namespace engine

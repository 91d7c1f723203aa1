#include "engine/platform/HostGLContext.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <EGL/egl.h>
#endif

namespace engine {

bool HostGLContext::makeCurrent() {
#ifdef __EMSCRIPTEN__
    // In the browser SDL makes a WebGL context directly; the EGL emulation never hears of it.
    return emscripten_webgl_get_current_context() != 0;
#else
    // Every other host makes its GL ES context through EGL (SDL under X11 and Wayland, phones).
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
#endif
}

}  // namespace engine

#include "engine/platform/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

EGLDisplay surfacelessDisplay() {
#ifdef __EMSCRIPTEN__
    return EGL_NO_DISPLAY;  // the browser's EGL has no Mesa platforms
#else
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // An EGL without the extension sends open() to its default display fallback.
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
#endif
}

}  // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height) {
    std::unique_ptr<HeadlessGLContext> ctx(new HeadlessGLContext());
    ctx->width_ = width;
    ctx->height_ = height;
    // On failure the unique_ptr destroys the half-built object, which frees any context already
    // made.
    if (width <= 0 || height <= 0 || !ctx->open()) return nullptr;
    return ctx;
}

bool HeadlessGLContext::open() {
    EGLDisplay display = surfacelessDisplay();
    bool surfaceless = display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
    if (!surfaceless) {
        // Drivers without the surfaceless platform still give a pbuffer on the default display.
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            Log::tagged("gl", "no EGL display for a headless context (error 0x%x)", eglGetError());
            return false;
        }
    }
    // Stored only once initialised; while it is null the destructor returns without calling EGL.
    display_ = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    // The surface type is stated even when it is 0, which accepts every config: left out, EGL
    // would default to window-capable configs only.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is checked too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &found) || found < 1) {
        Log::tagged("gl", "no EGL config for GL ES 2 (error 0x%x)", eglGetError());
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        Log::tagged("gl", "cannot create a GL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    if (!surfaceless) {
        // One pixel is enough, as the surface only serves to make the context current; frames go
        // to an offscreen framebuffer.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (surface_ == EGL_NO_SURFACE) {
            surface_ = nullptr;
            Log::tagged("gl", "cannot create a pbuffer (error 0x%x)", eglGetError());
            return false;
        }
    }
    return true;
}

HeadlessGLContext::~HeadlessGLContext() {
    if (!display_) return;
    if (context_) {
        // EGL puts off destroying a context that is still current, so it is released from this
        // thread first.
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (surface_) eglDestroySurface(display_, surface_);
    // The display stays initialised for the life of the process: terminating it unloads the
    // driver, which then has to load again for the next context and leaks a little each time.
}

void HeadlessGLContext::swap() {
    // Finished, not only flushed: a flushed frame is still being drawn while the next one is
    // queued, and llvmpipe then keeps a second frame's worth of memory (some 25 MiB here).
    glFinish();
}

bool HeadlessGLContext::makeCurrent() {
    EGLSurface surface = surface_ ? surface_ : EGL_NO_SURFACE;
    if (!eglMakeCurrent(display_, surface, surface, context_)) {
        Log::tagged("gl", "cannot make the headless context current (error 0x%x)", eglGetError());
        return false;
    }
    return true;
}

}  // namespace engine

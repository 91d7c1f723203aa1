// Counts GL draw calls from outside a program: preloaded (LD_PRELOAD) it stands in for glDrawArrays
// and glDrawElements, and as SDL's EGL library (SDL_VIDEO_EGL_DRIVER) it hands SDL the same
// stand-ins through eglGetProcAddress. At each glFinish after draws it writes the draws since the
// one before (one frame's) to the file named by GL_DRAW_COUNT_FILE.
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long draws = 0;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void countedDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++draws;
    real(mode, first, count);
}

void countedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++draws;
    real(mode, count, type, indices);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    countedDrawArrays(mode, first, count);
}

__attribute__((visibility("default"))) void glDrawElements(GLenum mode, GLsizei count, GLenum type,
                                                           const void* indices) {
    countedDrawElements(mode, count, type, indices);
}

__attribute__((visibility("default"))) void glFinish() {
    static auto real = next<void (*)()>("glFinish");
    real();
    // A second finish with nothing drawn since (the engine's headless swap finishes, then the
    // frame driver does) keeps the frame's count.
    if (draws == 0) return;
    if (const char* path = std::getenv("GL_DRAW_COUNT_FILE")) {
        int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            char text[32];
            int n = std::snprintf(text, sizeof text, "%ld\n", draws);
            if (write(fd, text, static_cast<size_t>(n)) != n) draws = draws + 0;
            close(fd);
        }
    }
    draws = 0;
}

__attribute__((visibility("default"))) __eglMustCastToProperFunctionPointerType eglGetProcAddress(const char* name) {
    static auto real = next<__eglMustCastToProperFunctionPointerType (*)(const char*)>("eglGetProcAddress");
    if (std::strcmp(name, "glDrawArrays") == 0)
        return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(&countedDrawArrays);
    if (std::strcmp(name, "glDrawElements") == 0)
        return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(&countedDrawElements);
    if (std::strcmp(name, "glFinish") == 0)
        return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(&glFinish);
    return real(name);
}
}

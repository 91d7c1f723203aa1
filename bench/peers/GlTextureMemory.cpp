// Counts GL texture memory from outside a program: preloaded (LD_PRELOAD) it stands in for the GL
// entries that make, bind, fill, draw with and delete textures, and keeps
//   - held: the bytes of every texture alive (width x height x bytes a pixel, every level);
//   - sampled: the bytes of the textures a frame uses, bound when it draws or the target it draws,
//     clears or reads; a frame ends at glFinish;
//   - the same over a span of frames (from one glTextureMemoryMark to the next), each texture once.
// The program reads them through glTextureMemoryRead, found with dlsym (absent: not preloaded).
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <dlfcn.h>

#include <unordered_map>
#include <unordered_set>

namespace {

// Each texture's bytes; each framebuffer's colour texture; the textures this frame and this span used.
std::unordered_map<GLuint, long> sizeOf;
std::unordered_map<GLuint, GLuint> attachedTo;
std::unordered_set<GLuint> frameUsed;
std::unordered_set<GLuint> spanUsed;

long held = 0;
long lastFrame = 0;
long spanBytes = 0;
GLuint bound = 0;
GLuint framebuffer = 0;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long bytesPerPixel(GLenum format) {
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE:
            return 1;
        case GL_LUMINANCE_ALPHA:
            return 2;
        case GL_RGB:
            return 3;
        default:
            return 4;
    }
}

void use(GLuint texture) {
    if (!texture || !sizeOf.count(texture)) return;
    frameUsed.insert(texture);
    if (spanUsed.insert(texture).second) spanBytes += sizeOf[texture];
}

void useTarget() {
    auto it = attachedTo.find(framebuffer);
    if (it != attachedTo.end()) use(it->second);
}

void drawn() {
    use(bound);
    useTarget();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void glTextureMemoryRead(long* heldBytes, long* lastFrameBytes,
                                                                long* spanSampledBytes) {
    *heldBytes = held;
    *lastFrameBytes = lastFrame;
    *spanSampledBytes = spanBytes;
}

__attribute__((visibility("default"))) void glTextureMemoryMark() {
    spanUsed.clear();
    spanBytes = 0;
}

__attribute__((visibility("default"))) void glBindTexture(GLenum target, GLuint texture) {
    static auto real = next<void (*)(GLenum, GLuint)>("glBindTexture");
    if (target == GL_TEXTURE_2D) bound = texture;
    real(target, texture);
}

__attribute__((visibility("default"))) void glTexImage2D(GLenum target, GLint level, GLint internalFormat,
                                                         GLsizei width, GLsizei height, GLint border, GLenum format,
                                                         GLenum type, const void* pixels) {
    static auto real =
        next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>("glTexImage2D");
    if (target == GL_TEXTURE_2D && bound) {
        // Level 0 replaces the whole texture; other levels add to it.
        long bytes = static_cast<long>(width) * height * bytesPerPixel(format);
        long& size = sizeOf[bound];
        if (level == 0) {
            held -= size;
            size = 0;
        }
        size += bytes;
        held += bytes;
    }
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

__attribute__((visibility("default"))) void glDeleteTextures(GLsizei n, const GLuint* textures) {
    static auto real = next<void (*)(GLsizei, const GLuint*)>("glDeleteTextures");
    for (GLsizei i = 0; i < n; ++i) {
        auto it = sizeOf.find(textures[i]);
        if (it == sizeOf.end()) continue;
        held -= it->second;
        sizeOf.erase(it);
        frameUsed.erase(textures[i]);
        spanUsed.erase(textures[i]);  // its bytes stay counted: the span did use them
        if (bound == textures[i]) bound = 0;
    }
    real(n, textures);
}

__attribute__((visibility("default"))) void glBindFramebuffer(GLenum target, GLuint fb) {
    static auto real = next<void (*)(GLenum, GLuint)>("glBindFramebuffer");
    framebuffer = fb;
    real(target, fb);
}

__attribute__((visibility("default"))) void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget,
                                                                   GLuint texture, GLint level) {
    static auto real = next<void (*)(GLenum, GLenum, GLenum, GLuint, GLint)>("glFramebufferTexture2D");
    if (attachment == GL_COLOR_ATTACHMENT0) attachedTo[framebuffer] = texture;
    real(target, attachment, textarget, texture, level);
}

__attribute__((visibility("default"))) void glDeleteFramebuffers(GLsizei n, const GLuint* fbs) {
    static auto real = next<void (*)(GLsizei, const GLuint*)>("glDeleteFramebuffers");
    for (GLsizei i = 0; i < n; ++i)
        attachedTo.erase(fbs[i]);
    real(n, fbs);
}

__attribute__((visibility("default"))) void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    drawn();
    real(mode, first, count);
}

__attribute__((visibility("default"))) void glDrawElements(GLenum mode, GLsizei count, GLenum type,
                                                           const void* indices) {
    static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    drawn();
    real(mode, count, type, indices);
}

__attribute__((visibility("default"))) void glClear(GLbitfield mask) {
    static auto real = next<void (*)(GLbitfield)>("glClear");
    useTarget();
    real(mask);
}

__attribute__((visibility("default"))) void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                                                         GLenum type, void* pixels) {
    static auto real = next<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    useTarget();
    real(x, y, width, height, format, type, pixels);
}

__attribute__((visibility("default"))) void glFinish() {
    static auto real = next<void (*)()>("glFinish");
    real();
    if (frameUsed.empty()) return;  // a second finish of the same frame
    lastFrame = 0;
    for (GLuint t : frameUsed)
        lastFrame += sizeOf[t];
    frameUsed.clear();
}
}

/*
 * Wraps GL ES 2 behind a device that shadows the state it sets, so that a call repeating the
 * current value never reaches the driver. Attaching comes first: it brings GL and the shadow into
 * step and gives the context a fresh generation number, which texture and framebuffer owners hand
 * back when freeing. A quad draw needs a program in use, vertices streamed, the vertex offset set
 * and an index buffer bound, in that order for the vertex steps. The shadow holds only while GL
 * state is changed through the device, and whatever deletes a bound object must clear its shadow
 * too.
 */
#include "engine/platform/GLDevice.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#endif

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

// In debug builds every GL call is followed by a check that names the call and where it was made.
#ifndef NDEBUG
#define GL_CHECK(call)                           \
    do {                                         \
        call;                                    \
        checkGlError(#call, __FILE__, __LINE__); \
    } while (0)
#else
// Release builds make the bare call, so an error stays queued in GL until something reads it.
#define GL_CHECK(call) call
#endif

namespace engine {

namespace {

// GL may hold several error flags at once, so they are read until none is left; otherwise a
// leftover would be blamed on the next call.
[[maybe_unused]] void checkGlError(const char* call, const char* file, int line) {
    for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError())
        Log::tagged("gl", "%s:%d: %s failed with error 0x%04x", file, line, call, err);
}

// Fixed attribute slots shared by every program built from source here, so one set of vertex
// pointers serves them all and survives a program switch.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    GL_CHECK(glShaderSource(shader, 1, &source, nullptr));
    GL_CHECK(glCompileShader(shader));
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit, and stays zero-terminated.
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::tagged("gl", "shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The device whose context is in use. Being static, it lets a texture or framebuffer be freed by
// an owner that holds no device.
GLDevice* GLDevice::active_ = nullptr;
// Only ever counts up, so no two contexts share a number; the first attach gets 1, which leaves 0
// to mean no context.
uint64_t GLDevice::generationCounter_ = 0;
long GLDevice::liveObjects_ = 0;

// A name from an earlier generation is ignored: texture 5 of generation 1 went with its context,
// and 5 may name someone else's texture in generation 2.
void GLDevice::deleteTexture(unsigned name, uint64_t generation) {
    if (!name || !active_ || generation != active_->generation_) return;
    // GL unbinds a deleted texture and may hand its name out again. With a stale shadow,
    // bindTexture would take the new texture for the bound one and skip the bind.
    if (active_->boundTexture_ == name) active_->boundTexture_ = 0;
    GL_CHECK(glDeleteTextures(1, &name));
    --liveObjects_;
}

void GLDevice::deleteFramebuffer(Framebuffer fb, uint64_t generation) {
    if (!active_ || generation != active_->generation_) return;
    if (fb.framebuffer) {
        // GL falls back to the default framebuffer when the bound one is deleted.
        if (active_->framebuffer_ == fb.framebuffer) active_->framebuffer_ = 0;
        GL_CHECK(glDeleteFramebuffers(1, &fb.framebuffer));
        --liveObjects_;
    }
    // Freed and counted separately, as a framebuffer made without depth has 0 here.
    if (fb.depthBuffer) {
        GL_CHECK(glDeleteRenderbuffers(1, &fb.depthBuffer));
        --liveObjects_;
    }
}

uint64_t GLDevice::currentGeneration() {
    return active_ ? active_->generation_ : 0;
}

GLDevice::~GLDevice() {
    // Makes no GL call, and leaves the pointer alone when another device has attached since.
    if (active_ == this) active_ = nullptr;
}

void GLDevice::attach() {
    active_ = this;
    generation_ = ++generationCounter_;
    liveObjects_ = 0;  // what an earlier context made went with it
    // Must come before the calls below, which bring GL into line with the shadow; glBlendFunc
    // already reads the factors set here.
    forgetState();
    GL_CHECK(glDisable(GL_DEPTH_TEST));
    GL_CHECK(glDisable(GL_CULL_FACE));
    GL_CHECK(glEnable(GL_BLEND));
    GL_CHECK(glBlendFunc(blendSrc_, blendDst_));
    GL_CHECK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CHECK(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    // The shadow remembers one bound texture, so all binding happens on this single unit.
    GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    for (GLuint a : {kPosition, kTexCoord, kColor})
        GL_CHECK(glEnableVertexAttribArray(a));
    // Entries found for an earlier context are dropped first, so a context without the extension
    // ends up with none.
    getProgramBinary_ = programBinaryEntry_ = nullptr;
#ifndef __EMSCRIPTEN__
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GLint formats = 0;
    if (extensions && std::strstr(extensions, "GL_OES_get_program_binary"))
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    // A driver can list the extension yet support no format, and then there is nothing to save or
    // load.
    if (formats > 0) {
        getProgramBinary_ = reinterpret_cast<void*>(eglGetProcAddress("glGetProgramBinaryOES"));
        programBinaryEntry_ = reinterpret_cast<void*>(eglGetProcAddress("glProgramBinaryOES"));
    }
#endif
}

void GLDevice::detach() {
    // From here on, frees carrying the old generation do nothing, which is right for objects that
    // went with the context.
    generation_ = 0;
    forgetState();
    if (active_ == this) active_ = nullptr;
}

void GLDevice::forgetState() {
    boundTexture_ = program_ = vertexBuffer_ = indexBuffer_ = framebuffer_ = 0;
    // No real offset equals this, so the next setVertexOffset is sure to set the pointers.
    vertexOffset_ = SIZE_MAX;
    // Blending for colours already multiplied by their alpha. This is not GL's own default, so
    // attach sends it.
    blendSrc_ = GL_ONE;
    blendDst_ = GL_ONE_MINUS_SRC_ALPHA;
    blendOn_ = true;
    for (bool& m : mask_)
        m = true;
    // No real size is negative, so the first setViewport always reaches GL.
    viewportW_ = viewportH_ = -1;
}

int GLDevice::maxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

unsigned GLDevice::createTexture(int width, int height, const uint8_t* pixels) {
    return makeTexture(width, height, GL_RGBA, pixels);
}

// The texture starts with undefined contents, so it has to be cleared or fully drawn before it is
// read.
unsigned GLDevice::createTargetTexture(int width, int height) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool bgra = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    return makeTexture(width, height, bgra ? GL_BGRA_EXT : GL_RGBA, nullptr);
}

unsigned GLDevice::makeTexture(int width, int height, unsigned format, const uint8_t* pixels) {
    GLuint name = 0;
    GL_CHECK(glGenTextures(1, &name));
    ++liveObjects_;
    // Binding through the device keeps the shadow right; the new texture stays bound afterwards.
    bindTexture(name);
    // GL's default minifying filter expects mipmaps, and none are made here, so the texture would
    // be incomplete and sample as black.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    // ES 2 accepts sizes that are not powers of two only with clamped edges; the default wrap is
    // repeat.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    // ES 2 wants the internal format to equal the pixel format, hence the same value twice, for
    // BGRA as well.
    GL_CHECK(
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels));
    return name;
}

void GLDevice::bindTexture(unsigned name) {
    if (name == boundTexture_) return;
    boundTexture_ = name;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, name));
}

unsigned GLDevice::createProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        // One of the two may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    GL_CHECK(glAttachShader(program, vs));
    GL_CHECK(glAttachShader(program, fs));
    // Attribute slots take effect at link time, so they are bound before glLinkProgram.
    GL_CHECK(glBindAttribLocation(program, kPosition, "a_position"));
    GL_CHECK(glBindAttribLocation(program, kTexCoord, "a_texCoord"));
    GL_CHECK(glBindAttribLocation(program, kColor, "a_color"));
    GL_CHECK(glLinkProgram(program));
    // The shaders are only marked for deletion while attached; they go when the program does, so
    // no one has to track them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::tagged("gl", "program does not link: %s", info);
        glDeleteProgram(program);
        return 0;
    }
    ++liveObjects_;
    return program;
}

std::string GLDevice::driverName() const {
    std::string name;
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const char* text = reinterpret_cast<const char*>(glGetString(what));
        // A null string adds nothing, but its line break still does, so the three fields keep
        // their places.
        name += text ? text : "";
        name += '\n';
    }
    return name;
}

bool GLDevice::programBinary(unsigned program, ProgramCache::Binary& out) const {
    if (!getProgramBinary_ || !programBinaryEntry_ || !program) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    // The upper limit is the cache's own, so a binary too big to keep is never fetched.
    if (length <= 0 || static_cast<size_t>(length) > ProgramCache::kMaxBytes) return false;
    out.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(getProgramBinary_)(program, length, &written, &format,
                                                                      out.bytes.data());
    // Called without GL_CHECK, so that a failure is read here and reported by the return value. By
    // then `out` may already have been resized.
    if (written <= 0 || glGetError() != GL_NO_ERROR) return false;
    out.bytes.resize(static_cast<size_t>(written));
    out.format = format;
    return true;
}

unsigned GLDevice::createProgramFromBinary(const ProgramCache::Binary& binary) {
    if (!getProgramBinary_ || !programBinaryEntry_ || binary.bytes.empty()) return 0;
    GLuint program = glCreateProgram();
    reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(programBinaryEntry_)(program, binary.format, binary.bytes.data(),
                                                                     static_cast<GLint>(binary.bytes.size()));
    GLint ok = 0;
    // Loading a binary sets the link status just as linking does, so a refused one shows up here.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A refused binary is an error GL keeps; it must not be blamed on a later call.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    ++liveObjects_;
    return program;
}

// No generation is compared here, nor for buffers, so the context that made the program must still
// be current.
void GLDevice::deleteProgram(unsigned program) {
    if (!program) return;
    if (program_ == program) program_ = 0;
    GL_CHECK(glDeleteProgram(program));
    --liveObjects_;
}

// Gives -1 for a name the linked program does not use; GL silently ignores setting a uniform at
// -1.
int GLDevice::uniformLocation(unsigned program, const char* name) const {
    return glGetUniformLocation(program, name);
}

void GLDevice::useProgram(unsigned program) {
    if (program == program_) return;
    program_ = program;
    GL_CHECK(glUseProgram(program));
}

void GLDevice::setUniform(int location, float x, float y, float z, float w) {
    GL_CHECK(glUniform4f(location, x, y, z, w));
}

void GLDevice::setUniform(int location, float x, float y) {
    GL_CHECK(glUniform2f(location, x, y));
}

void GLDevice::setUniform(int location, int value) {
    GL_CHECK(glUniform1i(location, value));
}
void GLDevice::setUniformFloat(int location, float value) {
    GL_CHECK(glUniform1f(location, value));
}

unsigned GLDevice::createBuffer() {
    GLuint buffer = 0;
    GL_CHECK(glGenBuffers(1, &buffer));
    ++liveObjects_;
    return buffer;
}

void GLDevice::deleteBuffer(unsigned buffer) {
    if (!buffer) return;
    // The attribute pointers referred to this buffer, so the offset is forgotten along with the
    // binding.
    if (vertexBuffer_ == buffer) {
        vertexBuffer_ = 0;
        vertexOffset_ = SIZE_MAX;
    }
    if (indexBuffer_ == buffer) indexBuffer_ = 0;
    GL_CHECK(glDeleteBuffers(1, &buffer));
    --liveObjects_;
}

void GLDevice::setIndexData(unsigned buffer, const uint16_t* indices, size_t count) {
    // The buffer stays bound afterwards, and drawQuads takes its indices from it.
    indexBuffer_ = buffer;
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint16_t)), indices,
                          GL_STATIC_DRAW));
}

void GLDevice::streamVertices(unsigned buffer, const void* data, size_t bytes) {
    if (vertexBuffer_ != buffer) {
        vertexBuffer_ = buffer;
        // An attribute pointer remembers the buffer bound when it was set. After a switch the old
        // pointers still read the old buffer, so even an unchanged offset must be set again.
        vertexOffset_ = SIZE_MAX;
        GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, buffer));
    }
    // New storage each time, so the driver never waits for draws still reading the old data; given
    // the data at once, it copies it instead of clearing storage that is overwritten next.
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW));
}

void GLDevice::setVertexOffset(size_t firstVertex) {
    if (firstVertex == vertexOffset_) return;
    vertexOffset_ = firstVertex;
    // A vertex is 8 bytes of position, 8 of texture coordinate and 4 of colour. For firstVertex 4
    // the base is 80, so the three attributes start at 80, 88 and 96. Colour bytes are normalised,
    // 255 becoming 1.0.
    auto base = static_cast<uintptr_t>(firstVertex * kVertexStride);
    GL_CHECK(glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(base)));
    GL_CHECK(glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(base + 8)));
    GL_CHECK(
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride, reinterpret_cast<void*>(base + 16)));
}

void GLDevice::drawPoints(int count) {
    // Starts at 0 because the attribute pointers already include the vertex offset.
    GL_CHECK(glDrawArrays(GL_POINTS, 0, count));
}

void GLDevice::pointSizeRange(float& min, float& max) const {
    // This range stands if GL writes nothing.
    GLfloat range[2] = {1, 1};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    min = range[0];
    max = range[1];
}

void GLDevice::drawQuads(int quadCount) {
    // Two triangles a quad, so 3 quads read 18 indices from the start of the index buffer. With
    // 16-bit indices one draw reaches 65536 vertices, or 16384 quads; later ones are reached by
    // moving the vertex offset.
    GL_CHECK(glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr));
}

void GLDevice::setBlend(unsigned src, unsigned dst) {
    if (src == blendSrc_ && dst == blendDst_) return;
    // ONE, ZERO replaces what is there: the same pixels with blending off, which costs less.
    bool on = !(src == GL_ONE && dst == GL_ZERO);
    if (on != blendOn_) {
        blendOn_ = on;
        if (on) {
            GL_CHECK(glEnable(GL_BLEND));
        } else {
            GL_CHECK(glDisable(GL_BLEND));
        }
    }
    blendSrc_ = src;
    blendDst_ = dst;
    // Skipped for ONE, ZERO, so GL keeps its older factors while the shadow says ONE, ZERO. Any
    // other pair then differs from the shadow and is sent, so the two agree again whenever
    // blending is on.
    if (on) GL_CHECK(glBlendFunc(src, dst));
}

void GLDevice::setNearestFilter(unsigned texture, bool nearest) {
    // The filter belongs to the texture, not the unit: it lasts until changed, and this texture
    // stays bound.
    bindTexture(texture);
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
}

void GLDevice::setColorMask(bool r, bool g, bool b, bool a) {
    if (mask_[0] == r && mask_[1] == g && mask_[2] == b && mask_[3] == a) return;
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
    GL_CHECK(glColorMask(r, g, b, a));
}

// GL applies the scissor rectangle and colour mask to clears too, so both must be open to clear
// the whole target.
void GLDevice::clear(float r, float g, float b, float a, bool depth) {
    GL_CHECK(glClearColor(r, g, b, a));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0)));
}

void GLDevice::setScissor(bool on, int x, int y, int width, int height) {
    if (!on) {
        // The scissor is not shadowed; each call goes to GL.
        GL_CHECK(glDisable(GL_SCISSOR_TEST));
        return;
    }
    GL_CHECK(glScissor(x, y, width, height));
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
}

GLDevice::Framebuffer GLDevice::createFramebuffer(unsigned texture, int width, int height, bool depth) {
    Framebuffer fb;
    GL_CHECK(glGenFramebuffers(1, &fb.framebuffer));
    ++liveObjects_;
    // Bound directly, not through bindFramebuffer, so framebuffer_ still names the earlier binding
    // to return to below.
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer));
    GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));
    if (depth) {
        GL_CHECK(glGenRenderbuffers(1, &fb.depthBuffer));
        ++liveObjects_;
        GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, fb.depthBuffer));
        // ES 2 wants all attachments to be the same size, so width and height must be the
        // texture's own.
        GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height));
        GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depthBuffer));
    }
    // Asks about the bound framebuffer, so it must run before the old binding returns.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::tagged("gl", "framebuffer %dx%d is not complete (status 0x%04x)", width, height, status);
        // Frees the depth buffer as well and keeps the object count right; the texture remains the
        // caller's.
        deleteFramebuffer(fb, generation_);
        return {};
    }
    return fb;
}

void GLDevice::bindFramebuffer(unsigned framebuffer) {
    if (framebuffer == framebuffer_) return;
    framebuffer_ = framebuffer;
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
}

// Binding another framebuffer does not change GL's viewport, so a target of a different size needs
// its own call.
void GLDevice::setViewport(int width, int height) {
    if (width == viewportW_ && height == viewportH_) return;
    viewportW_ = width;
    viewportH_ = height;
    GL_CHECK(glViewport(0, 0, width, height));
}

void GLDevice::readPixels(int width, int height, uint8_t* out) {
    // `out` must have room for width * height * 4 bytes: 16 for a 2x2 read.
    GL_CHECK(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out));
}

}  // namespace engine

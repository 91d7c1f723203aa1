#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/ProgramCache.h"

namespace engine {

// The one owner of GL calls. It tracks which context generation GL names belong to and filters
// redundant state changes (bound texture, program, blend, colour mask, framebuffer, viewport).
// Ownership rule: the renderer owns one device; GL names it hands out belong to their owners
// (textures, render textures, the renderer), which free them through it.
class GLDevice {
  public:
    // Vertex layout the device feeds to programs: position, texture coordinate, colour bytes.
    static constexpr int kVertexStride = 20;

    struct Framebuffer {
        unsigned framebuffer = 0;
        unsigned depthBuffer = 0;
    };

    // Frees a GL texture if it belongs to the current context generation.
    static void deleteTexture(unsigned name, uint64_t generation);
    // Frees a framebuffer (and its depth buffer) if it belongs to the current context generation.
    static void deleteFramebuffer(Framebuffer fb, uint64_t generation);
    // The generation of the context in use; 0 while there is none.
    static uint64_t currentGeneration();
    // GL objects (textures, framebuffers, renderbuffers, buffers, programs) made in the current
    // context generation and not freed yet: steady over a long session, or something leaks.
    static long liveObjects() { return liveObjects_; }

    GLDevice() = default;
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;
    ~GLDevice();

    // Starts work in the context that is now current: a new generation and GL's default state.
    void attach();
    // Forgets every GL name and cached state without calling GL (the context is gone).
    void detach();
    uint64_t generation() const { return generation_; }

    int maxTextureSize() const;
    // An RGBA texture with linear filtering and clamped edges; pixels (rows in GL order) may be null.
    unsigned createTexture(int width, int height, const uint8_t* pixels);
    // A texture to draw into: in the byte order software rasterisers draw fastest (BGRA) where GL
    // offers it, else RGBA. Read back as RGBA all the same.
    unsigned createTargetTexture(int width, int height);
    void bindTexture(unsigned name);
    // Nearest (true) or linear filtering of a texture; binds it.
    void setNearestFilter(unsigned texture, bool nearest);

    // Links a program whose attributes are bound to the vertex layout above; 0 and a log line on failure.
    unsigned createProgram(const char* vertexSource, const char* fragmentSource);
    void deleteProgram(unsigned program);
    // The driver's name and version: what compiled programs are only good for.
    std::string driverName() const;
    // A linked program's bytes, to keep for a later run; false where GL cannot give them
    // (no GL_OES_get_program_binary, as in browsers).
    bool programBinary(unsigned program, ProgramCache::Binary& out) const;
    // A program from bytes programBinary() gave, perhaps in an earlier run; 0, and no log line,
    // when GL refuses them (another driver or version, damaged bytes): compile it then.
    unsigned createProgramFromBinary(const ProgramCache::Binary& binary);
    int uniformLocation(unsigned program, const char* name) const;
    void useProgram(unsigned program);
    // Sets a uniform of the program in use.
    void setUniform(int location, float x, float y, float z, float w);
    void setUniform(int location, float x, float y);
    void setUniform(int location, int value);
    void setUniformFloat(int location, float value);

    unsigned createBuffer();
    void deleteBuffer(unsigned buffer);
    // Fills a static index buffer (16-bit indices).
    void setIndexData(unsigned buffer, const uint16_t* indices, size_t count);
    // Streams vertices: the buffer gets new storage holding `bytes` of `data`.
    void streamVertices(unsigned buffer, const void* data, size_t bytes);
    // Points the attributes at the vertex buffer, starting `firstVertex` vertices in.
    void setVertexOffset(size_t firstVertex);
    // Draws quads of 4 vertices each with the bound index buffer.
    void drawQuads(int quadCount);
    // Draws `count` point sprites, one vertex each, from the vertex offset.
    void drawPoints(int count);
    // The point sizes GL draws, in pixels.
    void pointSizeRange(float& min, float& max) const;

    // Blend factors; ONE, ZERO turns blending off.
    void setBlend(unsigned src, unsigned dst);
    void setColorMask(bool r, bool g, bool b, bool a);
    void clear(float r, float g, float b, float a, bool depth);
    // Limits drawing and clearing to a rectangle of the bound framebuffer (pixels, origin
    // bottom-left); off draws everywhere again.
    void setScissor(bool on, int x = 0, int y = 0, int width = 0, int height = 0);

    // A framebuffer with the texture as its colour and, if asked, a 16-bit depth buffer;
    // {0, 0} and a log line when it is not complete. The previous binding is kept.
    Framebuffer createFramebuffer(unsigned texture, int width, int height, bool depth);
    void bindFramebuffer(unsigned framebuffer);
    void setViewport(int width, int height);
    // Reads the bound framebuffer's pixels as RGBA, rows from the bottom (GL order).
    void readPixels(int width, int height, uint8_t* out);

  private:
    unsigned makeTexture(int width, int height, unsigned format, const uint8_t* pixels);
    void forgetState();

    static GLDevice* active_;
    static uint64_t generationCounter_;
    static long liveObjects_;

    uint64_t generation_ = 0;
    unsigned boundTexture_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t vertexOffset_ = SIZE_MAX;
    unsigned blendSrc_ = 1;
    unsigned blendDst_ = 0;
    bool blendOn_ = true;
    bool mask_[4] = {true, true, true, true};
    unsigned framebuffer_ = 0;
    int viewportW_ = -1;
    int viewportH_ = -1;
    // GL_OES_get_program_binary's entries, when the context has them.
    void* getProgramBinary_ = nullptr;
    void* programBinaryEntry_ = nullptr;
};

}  // namespace engine

/*
 * Reads bindings, viewport, blending, clear colour and the first vertex attributes from the
 * current GL context on construction, and sets them again from the stored values on destruction.
 * Host drawing belongs in the scope between the two, with the same context current at both ends.
 * Some state can only be reached through other state, a texture through the active unit and an
 * attribute pointer through the bound buffer, so the order of calls matters in both halves.
 */
#include "host/window/GlStateKeeper.h"

#include <GLES2/gl2.h>

GlStateKeeper::GlStateKeeper() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
    // Must be read before the switch to unit 0 below, or it would report unit 0 whatever the game
    // had active.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    glActiveTexture(GL_TEXTURE0);
    // This query answers for the active unit alone, so only unit 0's texture is kept. Drawing
    // inside the scope must leave the other units' bindings as they are.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
    blend_ = glIsEnabled(GL_BLEND) == GL_TRUE;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
    for (int i = 0; i < kAttributes; ++i) {
        Attribute& a = attributes_[i];
        auto index = static_cast<GLuint>(i);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
    }
}

GlStateKeeper::~GlStateKeeper() {
    for (int i = 0; i < kAttributes; ++i) {
        const Attribute& a = attributes_[i];
        auto index = static_cast<GLuint>(i);
        // A pointer only means something with the buffer it was set against.
        if (a.buffer) {
            // glVertexAttribPointer takes its buffer from the current GL_ARRAY_BUFFER binding, so
            // each attribute's own buffer is bound first.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(a.buffer));
            glVertexAttribPointer(index, a.size, static_cast<GLenum>(a.type), a.normalized ? GL_TRUE : GL_FALSE,
                                  a.stride, a.pointer);
        }
        if (a.enabled) {
            glEnableVertexAttribArray(index);
        } else {
            glDisableVertexAttribArray(index);
        }
    }
    // Comes after the loop, which moves this same binding from attribute to attribute.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glUseProgram(static_cast<GLuint>(program_));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                        static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
    if (blend_) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
}

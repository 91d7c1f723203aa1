#pragma once

// Keeps the GL state a host's drawing changes and puts it back when it goes out of scope. The
// browser has one WebGL context for the game and the host alike, and the game's renderer
// remembers what it last bound instead of asking GL; the host's drawing must leave GL as the game
// left it. (The desktop host draws in a second context and needs none of this.)
class GlStateKeeper {
  public:
    GlStateKeeper();
    GlStateKeeper(const GlStateKeeper&) = delete;
    GlStateKeeper& operator=(const GlStateKeeper&) = delete;
    ~GlStateKeeper();

  private:
    // The game's vertex attributes: position, texture coordinates, colour.
    static constexpr int kAttributes = 3;
    struct Attribute {
        int enabled = 0, buffer = 0, size = 4, type = 0, normalized = 0, stride = 0;
        void* pointer = nullptr;
    };
    int program_ = 0, arrayBuffer_ = 0, framebuffer_ = 0, texture_ = 0, activeTexture_ = 0;
    int viewport_[4] = {0, 0, 0, 0};
    int blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    bool blend_ = false;
    float clearColor_[4] = {0, 0, 0, 0};
    Attribute attributes_[kAttributes];
};

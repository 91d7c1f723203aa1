#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/GLDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// An offscreen RGBA8888 picture (a framebuffer) that nodes can be drawn into, shown by its own
// sprite and saved to PNG files. The node is centred on its position, like a sprite.
// It draws with the director's renderer; without one it is inert (drawing does nothing,
// saving fails with a log line). After a GL context loss it comes back transparent.
// Ownership rule: it owns its texture and the sprite that shows it (its only child).
class RenderTexture : public Node {
  public:
    // A picture of width x height points (= pixels), optionally with a 16-bit depth buffer;
    // null when a size is not positive.
    static RefPtr<RenderTexture> create(int width, int height, bool depthBuffer = false);
    using Node::init;
    bool init(int width, int height, bool depthBuffer);
    ~RenderTexture() override;

    // Starts drawing into the picture, keeping what it holds. Until end(), everything drawn lands
    // here, in a frame of the picture's size in points with the origin at its bottom-left.
    void begin();
    // begin(), then clears the picture to a colour (straight alpha, 0 to 1).
    void beginWithClear(float r, float g, float b, float a);
    // Stops drawing into the picture and goes back to the previous target (the window or
    // another render texture).
    void end();
    bool isDrawing() const { return drawing_; }
    // Draws a node between begin() and end() with the picture as its frame: the node's own
    // transform and its children apply, its ancestors' do not.
    void visitInto(Node* node);

    // The sprite that shows the picture (blend settable; default premultiplied).
    Sprite* sprite() const { return sprite_.get(); }
    Texture* texture() const { return texture_.get(); }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // The picture's RGBA bytes (premultiplied), rows from the top; empty when inert.
    std::vector<uint8_t> readPixels();
    // Writes the picture as a PNG named `name` in the writable directory, RGB when !withAlpha
    // (the picture over black); true on success.
    bool saveToFile(const std::string& name, bool withAlpha);

  private:
    Renderer::Target target() const;
    bool prepare(Renderer* renderer);

    int width_ = 0;
    int height_ = 0;
    bool depth_ = false;
    bool drawing_ = false;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    GLDevice::Framebuffer framebuffer_;
    uint64_t generation_ = 0;
    Renderer* drawingWith_ = nullptr;  // the renderer between begin() and end()
};

}  // namespace engine

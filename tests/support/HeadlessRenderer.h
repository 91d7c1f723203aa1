#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/platform/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace testing_support {

// One RGBA pixel as read back from GL (premultiplied).
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
    // Every channel within `tolerance` of the other's.
    bool near(const Pixel& o, int tolerance = 2) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
               std::abs(a - o.a) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& out, const Pixel& p) {
        return out << '(' << p.r << ',' << p.g << ',' << p.b << ',' << p.a << ')';
    }
};

// A picture of one colour given with straight alpha, premultiplied as the engine keeps pictures.
engine::RefPtr<engine::Texture> solidTexture(int width, int height, Pixel straight);

// A real renderer on a headless GL context, wired into a fresh director: the director's window
// is width x height and it draws with this renderer. Going away resets the director first (so
// textures die while their context lives), then drops the renderer and the context.
class HeadlessRenderer {
  public:
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // False when no context could be made (the reason is in the log).
    bool ok() const { return ok_; }
    engine::Renderer& renderer() { return renderer_; }

    // Draws the running scene once and keeps the frame for pixel().
    void draw();
    // A pixel of the last frame read by draw() or readFrame(); x, y in window pixels from the bottom-left.
    Pixel pixel(int x, int y) const;
    // Re-reads the window frame as it stands.
    void readFrame();
    // Every pixel of the last frame read, rows from the bottom.
    std::vector<Pixel> pixels() const;

    // What a phone does to us: the context goes away and a new one comes; the renderer is re-made.
    void loseContext();

  private:
    int width_;
    int height_;
    std::unique_ptr<engine::HeadlessGLContext> context_;
    engine::Renderer renderer_;
    std::vector<uint8_t> frame_;
    bool ok_ = false;
};

}  // namespace testing_support

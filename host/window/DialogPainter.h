#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/common/HostDialog.h"
#include "host/common/HostOverlay.h"
#include "host/common/Letterbox.h"

typedef struct _TTF_Font TTF_Font;

// Draws a host's window (the desktop's, the browser's canvas) with GL ES 2 calls of its own: the
// game's frame scaled into the window with calm bars beside it, the host's dialogs over it
// (rounded panels and buttons, text set with SDL2_ttf) and the small grown-ups' button in the
// corner.
class DialogPainter {
  public:
    struct Color {
        float r, g, b, a;
    };

    DialogPainter() = default;
    DialogPainter(const DialogPainter&) = delete;
    DialogPainter& operator=(const DialogPainter&) = delete;
    ~DialogPainter();

    // Builds the GL program in the current context and opens the font; false (logged) when the
    // program fails. A missing font only leaves the text out, with one log line.
    bool init(const std::string& fontPath);

    // All of it for a window of that drawable size: the frame, the overlay's open dialog, or else
    // its corner button.
    void drawWindow(int windowWidth, int windowHeight, unsigned frameTexture, const HostOverlay& overlay);
    // Clears the window (drawable pixels) to the bars' colour and draws the frame texture into
    // `box`'s place (the texture's rows are bottom-up, as GL draws them).
    void drawFrame(int windowWidth, int windowHeight, unsigned texture, const Letterbox& box);
    // The open dialog over a dimmed frame, laid out in frame pixels and placed through `box`.
    void drawDialog(const HostDialog& dialog, const Letterbox& box);
    // The grown-ups' button (window pixels).
    void drawCornerButton(const Letterbox::Rect& r, bool pressed);
    // How tall `s` wraps at `size` pixels in `width` pixels; 0 without a font.
    float wrappedHeight(const std::string& s, int size, float width);
    // Where drawWindow draws: the window's framebuffer (0) unless a test names its own.
    void setTargetFramebuffer(unsigned framebuffer) { target_ = framebuffer; }
    // How wide `s` is set on one line at type `size`, in pixels; 0 without a font.
    float lineWidth(const std::string& s, int size);

  private:
    void roundedRect(const Letterbox::Rect& r, float radius, Color fill, float border, Color line);
    // Text centred on (cx, cy), `size` pixels tall.
    void text(const std::string& s, float cx, float cy, int size, Color c);
    // Text wrapped into the area's width, lines from its top less `scroll` pixels, centred; lines
    // outside the area are left out.
    void wrapped(const std::string& s, const Letterbox::Rect& area, int size, Color c, float scroll);
    std::vector<std::string> lines(const std::string& s, int size, float width);
    void quad(const Letterbox::Rect& r, float u0, float v0, float u1, float v1);
    TTF_Font* font(int size);
    struct Texture {
        unsigned name = 0;
        int width = 0;
        int height = 0;
    };
    const Texture* textTexture(const std::string& s, int size);
    // A program of the shared vertex shader and this fragment shader; 0 (logged) on failure.
    static unsigned link(const char* fragment);

    std::string fontPath_;
    unsigned target_ = 0;
    bool fontMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Texture> texts_;
    unsigned program_ = 0;
    unsigned frameProgram_ = 0;
    int uFrameWindow_ = -1;
    unsigned buffer_ = 0;
    int uWindow_ = -1, uMode_ = -1, uColor_ = -1, uLine_ = -1, uSize_ = -1, uRadius_ = -1, uBorder_ = -1;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
};

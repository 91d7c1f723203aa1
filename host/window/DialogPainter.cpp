/*
 * Paints the whole window with OpenGL ES 2: the game's frame, then either the open dialog or the
 * corner button. One shader program copies the frame and another draws both rounded rectangles and
 * text; the two share a vertex shader and a single buffer that is refilled for each rectangle.
 * drawFrame has to come first, because it sets the window size, viewport, program and blending
 * that the later drawing relies on. Fonts and text pictures are made when first needed and then
 * cached, so the GL context must be current from init() to the destructor.
 */
#include "host/window/DialogPainter.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"

using engine::Log;

namespace {

// The game's soft pastels with its thick plum outline.
constexpr DialogPainter::Color kBars{0.80f, 0.84f, 0.91f, 1};
constexpr DialogPainter::Color kPanel{1.0f, 0.97f, 0.93f, 1};
constexpr DialogPainter::Color kLine{0.36f, 0.27f, 0.38f, 1};
constexpr DialogPainter::Color kButton{0.98f, 0.80f, 0.86f, 1};
constexpr DialogPainter::Color kYes{0.74f, 0.91f, 0.78f, 1};
constexpr DialogPainter::Color kPressed{0.90f, 0.66f, 0.76f, 1};
constexpr DialogPainter::Color kNumber{0.80f, 0.88f, 0.99f, 1};
// Laid over the frame while a dialog is open. With alpha 0.45 a white pixel's red becomes 0.20 *
// 0.45 + 1.0 * 0.55 = 0.64.
constexpr DialogPainter::Color kDim{0.20f, 0.16f, 0.24f, 0.45f};
// Tested with > before a new text is added, so the cache can hold 301 entries before it is
// emptied.
constexpr size_t kMaxCachedTexts = 300;

// Takes positions in window pixels with y pointing down and negates y for GL. In an 800 by 600
// window (0, 0) becomes (-1, 1), the top left, and (800, 600) becomes (1, -1).
const char* kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
uniform vec2 u_window;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    vec2 clip = a_position / u_window * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
})";

// Mode 1: text, a white picture tinted. Mode 2: a rounded rectangle with an outline, v_uv being
// the pixel inside it.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform int u_mode;
uniform vec4 u_color;
uniform vec4 u_line;
uniform vec2 u_size;
uniform float u_radius;
uniform float u_border;
varying vec2 v_uv;
void main() {
    if (u_mode == 1) {
        float a = texture2D(u_texture, v_uv).a * u_color.a;
        gl_FragColor = vec4(u_color.rgb * a, a);
    } else {
        vec2 half_ = u_size * 0.5;
        vec2 q = abs(v_uv - half_) - (half_ - vec2(u_radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
        float inside = clamp(0.5 - d, 0.0, 1.0);
        float edge = clamp(d + u_border + 0.5, 0.0, 1.0);
        vec4 c = mix(u_color, u_line, edge);
        gl_FragColor = vec4(c.rgb * c.a * inside, c.a * inside);
    }
})";

// The game's frame alone, with a shader of its own: the one above runs all its modes' arithmetic
// for every pixel on a software rasteriser.
const char* kFrameFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_uv).rgb, 1.0);
})";

// Returns 0 when the source does not compile, which link() takes as failure; the driver's message
// goes to the log.
unsigned compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::tagged("host", "the window's shader does not compile: %s", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

DialogPainter::~DialogPainter() {
    for (auto& [key, t] : texts_)
        glDeleteTextures(1, &t.name);
    if (program_) glDeleteProgram(program_);
    if (frameProgram_) glDeleteProgram(frameProgram_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    // The fonts are closed before this because TTF_CloseFont must not run after TTF_Quit. The test
    // skips the quit when the library is not running, as after a failed TTF_Init.
    if (TTF_WasInit()) TTF_Quit();
}

// Only a shader failure returns false. Without a working text library the dialogs are still drawn,
// just with no words in them. The font file itself is not opened until the first text needs it, so
// a wrong path does not show here.
bool DialogPainter::init(const std::string& fontPath) {
    fontPath_ = fontPath;
    if (TTF_Init() != 0) {
        Log::tagged("host", "no text in the dialogs: %s", TTF_GetError());
        fontMissing_ = true;
    }
    program_ = link(kFragment);
    frameProgram_ = link(kFrameFragment);
    if (!program_ || !frameProgram_) return false;
    uFrameWindow_ = glGetUniformLocation(frameProgram_, "u_window");
    // glUniform1i acts on the program in use, so each program is bound before its sampler is set.
    // The 0 is texture unit 0, the one drawFrame makes active.
    glUseProgram(frameProgram_);
    glUniform1i(glGetUniformLocation(frameProgram_, "u_texture"), 0);
    uWindow_ = glGetUniformLocation(program_, "u_window");
    uMode_ = glGetUniformLocation(program_, "u_mode");
    uColor_ = glGetUniformLocation(program_, "u_color");
    uLine_ = glGetUniformLocation(program_, "u_line");
    uSize_ = glGetUniformLocation(program_, "u_size");
    uRadius_ = glGetUniformLocation(program_, "u_radius");
    uBorder_ = glGetUniformLocation(program_, "u_border");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGenBuffers(1, &buffer_);
    return true;
}

unsigned DialogPainter::link(const char* fragment) {
    unsigned vs = compile(GL_VERTEX_SHADER, kVertex);
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at linking, so they are bound before it. Both programs then have
    // the position at 0 and the uv at 1, and quad() need not know which one is in use.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glLinkProgram(program);
    // A shader attached to a program is only marked here and goes when the program is deleted, so
    // the destructor has no shaders to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::tagged("host", "the window's shader does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Keeps one open font per size. The first failure sets fontMissing_, after which every size gives
// null; otherwise each frame would try the file again and log again.
TTF_Font* DialogPainter::font(int size) {
    if (fontMissing_) return nullptr;
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f) {
        Log::tagged("host", "no text in the dialogs: cannot open the font %s: %s", fontPath_.c_str(), TTF_GetError());
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[size] = f;
    return f;
}

// Gives the cached picture of a text at a size, drawing it on first use. Null means an empty text,
// no font or a failed rendering. The pointer leads into texts_, which a later call may empty, so
// use it before asking for another text.
const DialogPainter::Texture* DialogPainter::textTexture(const std::string& s, int size) {
    auto key = std::make_pair(s, size);
    if (auto it = texts_.find(key); it != texts_.end()) return &it->second;
    TTF_Font* f = font(size);
    if (!f || s.empty()) return nullptr;
    if (texts_.size() > kMaxCachedTexts) {
        for (auto& [k, t] : texts_)
            glDeleteTextures(1, &t.name);
        texts_.clear();
    }
    // Drawn in white because the shader takes only the alpha and applies the colour itself. One
    // picture thus serves every colour, and the colour is not part of the key.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return nullptr;
    // RGBA bytes in memory order, as GL reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    Texture t{0, rgba->w, rgba->h};
    // Surface rows may be padded (pitch), and OpenGL ES 2 cannot be told a row length, so the rows
    // are copied tightly packed. At 4 bytes a pixel each row also meets GL's default 4-byte
    // alignment.
    std::vector<uint8_t> rows(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(src, src + rgba->w * 4, rows.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Text pictures have arbitrary sizes. In WebGL 1 a texture whose sides are not powers of two
    // can be sampled only with clamped edges and no mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return &(texts_[key] = t);
}

// Draws one rectangle with whichever program is in use. The corners go top left, top right, bottom
// left, bottom right, the order a triangle strip needs.
void DialogPainter::quad(const Letterbox::Rect& r, float u0, float v0, float u1, float v1) {
    const float v[] = {
        r.x, r.y, u0, v0, r.x + r.width, r.y, u1, v0, r.x, r.y + r.height, u0, v1, r.x + r.width, r.y + r.height,
        u1,  v1};
    // A buffer of its own rather than client memory, which WebGL does not draw from.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // With a buffer bound, the last argument is an offset into it. A corner is four floats, 16
    // bytes: the position at byte 0 and the uv at byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void DialogPainter::drawFrame(int windowWidth, int windowHeight, unsigned texture, const Letterbox& box) {
    // At least 1, since the vertex shader divides by the window size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, windowWidth_, windowHeight_);
    // The bars show only where the frame does not cover the window (it is copied unblended).
    const Letterbox::Rect& frame = box.frameInWindow();
    // In an 800 by 600 window a frame of that size at (0, 0) covers everything and the clear is
    // skipped. A frame 600 wide at x = 100 leaves bars, so the window is cleared first.
    bool covered = texture && frame.x <= 0 && frame.y <= 0 && frame.x + frame.width >= windowWidth_ &&
                   frame.y + frame.height >= windowHeight_;
    if (!covered) {
        glClearColor(kBars.r, kBars.g, kBars.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Set up before the return below, so that a dialog or the corner button can be drawn even when
    // there is no frame yet.
    glUseProgram(program_);
    glUniform2f(uWindow_, static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
    glEnable(GL_BLEND);
    // Both modes of the shader give colours already multiplied by alpha, so the source factor is
    // GL_ONE; GL_SRC_ALPHA would apply the alpha twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!texture) return;
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A frame shown at its own size is copied pixel for pixel, which the driver does far faster
    // than filtering every pixel.
    const Letterbox::Rect& at = box.frameInWindow();
    // Scale 1 is not enough: a frame at x = 10.5 lies between pixels and still needs filtering.
    // The filter is set on every call because it is stored in the texture and the letterbox can
    // change.
    bool oneToOne = box.scale() == 1 && at.x == std::floor(at.x) && at.y == std::floor(at.y);
    GLint filter = oneToOne ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUseProgram(frameProgram_);
    glUniform2f(uFrameWindow_, static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
    // The frame's first row is its bottom: flip it into the window's top-down order.
    quad(box.frameInWindow(), 0, 1, 1, 0);
    // roundedRect() and text() set uniforms without binding a program, so they need this one back
    // in use, with blending on.
    glUseProgram(program_);
    glEnable(GL_BLEND);
}

// The shader works out d, the distance to the rounded edge, negative inside. With a border of 4, d
// = -10 gives the fill, d = -2 the line, and d = -4 an even mix of the two. Even with border 0 the
// outermost half pixel leans towards the line colour, which is why the dimming layer passes the
// same colour for both.
void DialogPainter::roundedRect(const Letterbox::Rect& r, float radius, Color fill, float border, Color line) {
    glUniform1i(uMode_, 2);
    glUniform4f(uColor_, fill.r, fill.g, fill.b, fill.a);
    glUniform4f(uLine_, line.r, line.g, line.b, line.a);
    glUniform2f(uSize_, r.width, r.height);
    // A radius above half the shorter side would make the corners overlap. At exactly half, a
    // square becomes a circle.
    glUniform1f(uRadius_, std::min({radius, r.width / 2, r.height / 2}));
    glUniform1f(uBorder_, border);
    quad(r, 0, 0, r.width, r.height);
}

void DialogPainter::text(const std::string& s, float cx, float cy, int size, Color c) {
    const Texture* t = textTexture(s, size);
    if (!t) return;
    glBindTexture(GL_TEXTURE_2D, t->name);
    glUniform1i(uMode_, 1);
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    auto w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Starts on a whole pixel so that linear filtering does not blur the letters: a text 101 wide
    // centred on 200 would start at 149.5 and is moved to 150.
    quad({std::round(cx - w / 2), std::round(cy - h / 2), w, h}, 0, 0, 1, 1);
}

// Breaks a text into lines no wider than `width` pixels. Newlines are kept, while runs of spaces
// shrink to one because the words are read with >>. Without a font the result is empty.
std::vector<std::string> DialogPainter::lines(const std::string& s, int size, float width) {
    std::vector<std::string> out;
    TTF_Font* f = font(size);
    if (!f) return out;
    auto widthOf = [&](const std::string& t) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, t.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    std::istringstream paragraphs(s);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        auto emit = [&] {
            out.push_back(line);
            line.clear();
        };
        while (words >> word) {
            std::string wider = line.empty() ? word : line + " " + word;
            // The first word is taken whatever its width, which avoids an empty line before a long
            // word; the loop below then cuts it.
            if (widthOf(wider) <= width || line.empty()) {
                line = wider;
            } else {
                emit();
                line = word;
            }
            // A word wider than the panel (a folder's path) breaks where it must, after a slash
            // when there is one in reach.
            while (widthOf(line) > width && line.size() > 1) {
                // Starts one byte short of the whole line so that something is always left over,
                // and never goes below 1, so each pass makes the line shorter. Bytes of the form
                // 10xxxxxx continue a UTF-8 character, and stepping back over them avoids cutting
                // inside it.
                size_t fit = line.size() - 1;
                while (fit > 1 &&
                       (widthOf(line.substr(0, fit)) > width || (static_cast<unsigned char>(line[fit]) & 0xC0) == 0x80))
                    --fit;
                size_t slash = line.rfind('/', fit - 1);
                // The slash stays at the end of the upper line: "/home/photos/cats" with room for
                // 10 characters breaks into "/home/" and "photos/cats". A slash at position 0 does
                // not count, as it would leave a line holding only "/".
                if (slash != std::string::npos && slash > 0) fit = slash + 1;
                std::string rest = line.substr(fit);
                line.resize(fit);
                emit();
                line = rest;
            }
        }
        // An empty paragraph gives an empty line, so "a\n\nb" makes three lines and the gap keeps
        // its height.
        if (!line.empty() || paragraph.empty()) emit();
    }
    return out;
}

float DialogPainter::lineWidth(const std::string& s, int size) {
    TTF_Font* f = font(size);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Counts the same lines with the same line height that wrapped() uses, so the two agree: 5 lines
// of 30 pixels need 150.
float DialogPainter::wrappedHeight(const std::string& s, int size, float width) {
    TTF_Font* f = font(size);
    if (!f) return 0;
    return static_cast<float>(lines(s, size, width).size()) * static_cast<float>(TTF_FontLineSkip(f));
}

// Draws the wrapped text centred in the area and moved up by `scroll` pixels. In an area at y =
// 100 that is 90 high, with lines of 30, the first three lines fit. After scrolling by 10 the
// first would start at 90 and is left out, the second and third are drawn, and the fourth would
// end at 210, past 190. The half pixel of slack absorbs rounding.
void DialogPainter::wrapped(const std::string& s, const Letterbox::Rect& area, int size, Color c, float scroll) {
    TTF_Font* f = font(size);
    if (!f) return;
    auto skip = static_cast<float>(TTF_FontLineSkip(f));
    float y = area.y - scroll + skip / 2;
    // Whole lines only: one cut by the area's edge would be half a word.
    for (const std::string& line : lines(s, size, area.width)) {
        if (y - skip / 2 >= area.y - 0.5f && y + skip / 2 <= area.y + area.height + 0.5f && !line.empty())
            text(line, area.x + area.width / 2, y, size, c);
        // Lines that are not drawn move y on too, or the ones after them would slide up.
        y += skip;
    }
}

// The dialog gives its layout in the frame's units; place() and px() turn it into window pixels.
// The order is back to front: dimming, panel, title, body, entry field, buttons.
void DialogPainter::drawDialog(const HostDialog& d, const Letterbox& box) {
    if (!d.isOpen()) return;
    float k = box.scale();
    auto place = [&](const Letterbox::Rect& r) {
        Letterbox::Point p = box.toWindow({r.x, r.y});
        return Letterbox::Rect{p.x, p.y, r.width * k, r.height * k};
    };
    // The dialog's sizes already keep to the smallest a grown-up reads; rounding must not undo it.
    auto px = [&](float frameSize) { return HostDialog::pixelSize(frameSize, k); };
    roundedRect(box.frameInWindow(), 0, kDim, 0, kDim);
    Letterbox::Rect panel = place(d.panel());
    // The least widths here and below keep outlines visible in a small window: at k = 0.25 the
    // line would be 1.5 pixels and is drawn 3 wide.
    roundedRect(panel, 34 * k, kPanel, std::max(3.f, 6 * k), kLine);
    text(d.title(), panel.x + panel.width / 2, box.toWindow({0, d.titleCentre()}).y, px(d.titleSize()), kLine);
    if (!d.body().empty() && d.textArea().height > 0) {
        Letterbox::Rect area = place(d.textArea());
        wrapped(d.body(), area, px(d.bodySize()), kLine, d.textScroll() * k);
        // The test also protects the division by textOverflow() below.
        if (d.textOverflow() > 0) {
            // A thin bar at the text's side says there is more, and where in it the reader is.
            float share = area.height / (area.height + d.textOverflow() * k);
            // The bar is to the area as the visible text is to the whole. With an area 200 high,
            // an overflow of 100 and k = 2, the share is 200 / 400, so the bar is 100 high.
            // Scrolled by 50 it sits 50 down, and by 100 it touches the bottom.
            float bar = std::max(area.height * share, 12.f);
            float at = area.y + (area.height - bar) * (d.textScroll() / d.textOverflow());
            float w = std::max(4.f, 0.012f * panel.width);
            roundedRect({panel.x + panel.width - w * 2.5f, at, w, bar}, w / 2, Color{kLine.r, kLine.g, kLine.b, 0.45f},
                        0, kLine);
        }
    }
    if (d.entry().height > 0) {
        Letterbox::Rect r = place(d.entry());
        roundedRect(r, r.height * 0.3f, Color{1, 1, 1, 1}, std::max(2.f, 4 * k), kLine);
        // Spaced digits, with a line for each still to come.
        std::string shown = d.entryText();
        while (shown.size() < static_cast<size_t>(GrownUpQuestion::kDigits))
            shown += '_';
        std::string spaced;
        // Puts a space before every character but the first, so "4__" becomes "4 _ _".
        for (char c : shown)
            spaced += (spaced.empty() ? "" : " ") + std::string(1, c);
        text(spaced, r.x + r.width / 2, r.y + r.height / 2, px(d.entry().height * 0.6f), kLine);
    }
    for (size_t i = 0; i < d.buttons().size(); ++i) {
        const HostDialog::Button& b = d.buttons()[i];
        Letterbox::Rect r = place(b.box);
        bool yes = b.action == HostDialog::Action::Yes || b.action == HostDialog::Action::GateEnter || b.lit;
        Color fill = yes ? kYes : (b.big ? kNumber : kButton);
        // Comes last so that the pressed colour wins over the others. The index is compared as an
        // int, so a value such as -1 matches no button.
        if (static_cast<int>(i) == d.pressed()) fill = kPressed;
        roundedRect(r, std::min(r.width, r.height) * 0.45f, fill, std::max(2.f, 5 * k), kLine);
        text(b.label, r.x + r.width / 2, r.y + r.height / 2, px(b.textSize), kLine);
    }
}

// Needs the window size and blending from drawFrame. Half the width as radius makes a square box a
// circle. The dots sit on the baseline, low in their text picture, so the text is raised by 12% of
// the height: 12 pixels for a button 100 high.
void DialogPainter::drawCornerButton(const Letterbox::Rect& r, bool pressed) {
    glUseProgram(program_);
    roundedRect(r, r.width / 2, pressed ? kPressed : Color{1, 1, 1, 0.75f}, std::max(2.5f, r.width * 0.05f),
                Color{kLine.r, kLine.g, kLine.b, 0.7f});
    // Three dots: the usual sign of a menu, which means nothing to a small child.
    text("...", r.x + r.width / 2, r.y + r.height / 2 - r.height * 0.12f,
         std::max(8, static_cast<int>(r.height * 0.5f)), kLine);
}

// Expects the overlay's letterbox to fit the given window size, since the frame and the dialog are
// both placed by it. drawDialog returns at once when no dialog is open.
void DialogPainter::drawWindow(int windowWidth, int windowHeight, unsigned frameTexture, const HostOverlay& overlay) {
    const Letterbox& box = overlay.letterbox();
    drawFrame(windowWidth, windowHeight, frameTexture, box);
    drawDialog(overlay.dialog(), box);
    // The corner button would sit over a dialog's own buttons; a dialog has its own way out.
    if (!overlay.dialog().isOpen()) drawCornerButton(overlay.cornerButton(), overlay.cornerPressed());
}

/*
 * Queues quads and point sprites as batches and sends them to GL late, so that neighbours with the
 * same state share a draw call. Drawing methods append to batches_ and vertices_; flush() submits
 * both, and pushTarget(), popTarget(), clearTarget() and a changed colour mask flush first. A
 * window frame runs from beginFrame() to endFrame(), where drawWindowFrame() may move still quads
 * into a layer picture and redraw only the area that differs from the frame before. Drawing into
 * another target in between splits the frame, which is then cleared whole and not kept for
 * comparison. init() must have succeeded before anything is drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/render/ScreenChange.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Vertices go to the device as raw bytes counted with sizeof(Vertex), so a size other than the
// device's stride would misplace every vertex after the first.
static_assert(sizeof(Renderer::Vertex) == GLDevice::kVertexStride, "vertex layout must match the device's");

// 16-bit indices reach 65536 vertices: that many quads fit in one draw call.
constexpr uint32_t kMaxQuadsPerDraw = Renderer::kMaxQuadsPerCall;
// Counted in vertices: the first growth makes room for at least 16384, which is 4096 quads.
constexpr size_t kMinVertexRoom = 16 * 1024;
// Quads the shared index buffer covers at first; it grows for a bigger batch (up to
// kMaxQuadsPerDraw). A screen draws its pictures a few quads at a time and its particles as points.
constexpr uint32_t kFirstIndexQuads = 256;
// Pictures drawn scaled over at least this many pixels are drawn from a copy at that size.
constexpr int kMinCopyPixels = 128 * 128;

// The projection is a scale in xy and an offset in zw, set by useProgram(). On a target 800 points
// wide the scale is 2 / 800 and the offset -1, so x = 0 lands on -1, x = 400 on 0 and x = 800 on
// 1.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// All four channels are multiplied by the vertex colour, which suits premultiplied texels: the
// drawing methods put the opacity in all four bytes, so at half opacity a texel (0.5, 0, 0, 0.5)
// becomes about (0.25, 0, 0, 0.25).
const char* kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Particles: one vertex a square, its side (world points) in the texture coordinate's x.
const char* kPointVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
uniform float u_pointScale;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    gl_PointSize = a_texCoord.x * u_pointScale;
    v_color = a_color;
}
)";

// gl_PointCoord runs from the point's top left corner with y downwards, as the rows of an uploaded
// picture do. A render target's rows run the other way, and appendPoints() turns those away.
const char* kPointFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, gl_PointCoord) * v_color;
}
)";

// The same for a rectangle across the middle of the square: texture coordinates stretched from
// the centre, so the picture's clear edge, clamped, fills the rest of the square. (No test in
// the shader: that would take the rasteriser off its fast path.)
const char* kRectPointFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec2 u_stretch;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, 0.5 + (gl_PointCoord - 0.5) * u_stretch) * v_color;
}
)";

const char* kColorFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Clamped before the conversion, since a float outside the byte's range has no defined result
// there. Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// The corner order used throughout: bottom left, bottom right, top left, top right. The index
// pattern in growIndices(), the texture coordinates and the checks in drawFromCopy() depend on it.
void corners(Point (&p)[4], const AffineTransform& t, float w, float h) {
    p[0] = t.apply(Point{0, 0});
    p[1] = t.apply(Point{w, 0});
    p[2] = t.apply(Point{0, h});
    p[3] = t.apply(Point{w, h});
}

void setCorners(Renderer::Vertex* v, const Point (&p)[4]) {
    for (int i = 0; i < 4; ++i) {
        v[i].x = p[i].x;
        v[i].y = p[i].y;
    }
}

void setTexCoords(Renderer::Vertex* v, const float (&uv)[4][2]) {
    for (int i = 0; i < 4; ++i) {
        v[i].u = uv[i][0];
        v[i].v = uv[i][1];
    }
}

void setColor(Renderer::Vertex* v, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (int i = 0; i < 4; ++i) {
        v[i].r = r;
        v[i].g = g;
        v[i].b = b;
        v[i].a = a;
    }
}

// GL's rows run from the bottom; everyone else's from the top.
void flipRows(std::vector<uint8_t>& pixels, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays, so an odd height needs no special case.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
}

}  // namespace

Renderer::Renderer() {
    targetStack_.reserve(8);
    preview_.reserve(StillLayer::kMostQuads);
}

// New programs' bytes were fetched when they were built, so writing them needs no GL. After
// contextLost() ready_ is false and no GL name is deleted, as those names died with their context.
Renderer::~Renderer() {
    keepCompiledPrograms();
    if (ready_) destroyObjects();
    device_.detach();
}

// May be called again: the objects of the earlier context go first. Until the end ready_ stays
// false, so a failure on the way leaves a renderer whose drawing methods return at once, and the
// partly made objects are deleted here.
bool Renderer::init(GLContext* context) {
    if (ready_) destroyObjects();
    ready_ = false;
    context_ = context;
    if (!context || !context->makeCurrent()) {
        Log::tagged("renderer", "no GL context to draw with");
        return false;
    }
    device_.attach();
    // A colour mask set before there was a context is only remembered in mask_; this hands it to
    // the device.
    device_.setColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
    maxTextureSize_ = device_.maxTextureSize();
    if (!createObjects()) {
        destroyObjects();
        device_.detach();
        return false;
    }
    ready_ = true;
    windowPoints_ = {static_cast<float>(context->width()), static_cast<float>(context->height())};
    // windowTarget() copies the framebuffer name and the sizes, so both this call and
    // windowPoints_ have to come before it.
    prepareWindow();
    current_ = windowTarget();
    applyTarget();
    return true;
}

bool Renderer::createObjects() {
    // The other programs are made when first drawn with (the particles', the plain colour's): the
    // first screen has no use for them, and every program built before it is time before the game
    // shows anything.
    if (!makeProgram(textured_, kVertexShader, kTexturedFragmentShader)) return false;
    device_.pointSizeRange(minPointSize_, maxPointSize_);

    // indexQuads_ is zeroed before growing so that a size left from an earlier buffer cannot be
    // doubled: the new buffer then starts at kFirstIndexQuads.
    indexBuffer_ = device_.createBuffer();
    indexQuads_ = 0;
    growIndices(kFirstIndexQuads);
    vertexBuffer_ = device_.createBuffer();
    return true;
}

// At least doubles, so slowly growing batches do not upload indices every time: with 256 quads
// covered, a request for 300 gives 512. The whole buffer is written anew. Its contents depend only
// on the quad's number in the batch, so one buffer serves all batches.
void Renderer::growIndices(uint32_t quads) {
    quads = std::min(kMaxQuadsPerDraw, std::max(quads, 2 * indexQuads_));
    std::vector<uint16_t> indices(quads * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        auto base = static_cast<uint16_t>(q * 4);
        // Two triangles sharing the diagonal from corner 1 to corner 2, both wound the same way.
        // Quad 1 has base 4 and gives 4, 5, 6 and 6, 5, 7.
        const uint16_t quad[6] = {base,
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    device_.setIndexData(indexBuffer_, indices.data(), indices.size());
    indexQuads_ = quads;
}

// Called before drawing, every time, so the usual case returns on the first line. A program that
// failed keeps its flag until forgetObjects() resets it, which lets a new context try again.
// Uniforms the program lacks get a negative location, which the code setting them tests for.
bool Renderer::makeProgram(Program& program, const char* vertexSource, const char* fragmentSource) {
    if (program.name) return true;
    if (program.failed) return false;
    program = {buildProgram(vertexSource, fragmentSource)};
    if (!program.name) {
        program.failed = true;  // said once in the log; not tried again every frame
        return false;
    }
    program.projection = device_.uniformLocation(program.name, "u_projection");
    program.pointScale = device_.uniformLocation(program.name, "u_pointScale");
    program.stretch = device_.uniformLocation(program.name, "u_stretch");
    int sampler = device_.uniformLocation(program.name, "u_texture");
    if (sampler >= 0) {
        // A uniform is set on the program in use, hence the call before it. The value stays with
        // the program, so texture unit 0 needs naming only once. The plain colour program has no
        // sampler and skips this.
        device_.useProgram(program.name);
        device_.setUniform(sampler, 0);
    }
    return true;
}

// Tries the kept bytes first and falls back to the sources, both when nothing is kept and when the
// driver refuses the bytes. The driver's name is part of the key, so another driver looks for
// another file. A program built from sources here is queued for keepCompiledPrograms(), and its
// file then replaces the refused one.
unsigned Renderer::buildProgram(const char* vertexSource, const char* fragmentSource) {
    if (!programCache_.enabled()) return device_.createProgram(vertexSource, fragmentSource);
    std::string key = ProgramCache::keyFor({device_.driverName(), vertexSource, fragmentSource});
    ProgramCache::Binary binary;
    if (programCache_.load(key, binary)) {
        if (unsigned name = device_.createProgramFromBinary(binary)) {
            ++programsFromCache_;
            return name;
        }
    }
    unsigned name = device_.createProgram(vertexSource, fragmentSource);
    // The bytes are asked for now, while the program is surely there; written later.
    if (name && device_.programBinary(name, binary)) programsToKeep_.emplace_back(std::move(key), std::move(binary));
    return name;
}

void Renderer::keepCompiledPrograms() {
    if (programsToKeep_.empty()) return;
    for (const auto& [key, binary] : programsToKeep_)
        programCache_.store(key, binary);
    // Emptied whether or not the writes worked: a program that could not be stored is not tried
    // again in this run and costs a compile in a later one.
    programsToKeep_.clear();
}

// Deletes GL objects, so their context has to be alive; contextLost() calls forgetObjects()
// directly instead. The names are zeroed right after, so a second call has nothing left to delete.
void Renderer::destroyObjects() {
    device_.deleteProgram(textured_.name);
    device_.deleteProgram(colored_.name);
    device_.deleteProgram(points_.name);
    device_.deleteProgram(rectPoints_.name);
    device_.deleteBuffer(vertexBuffer_);
    device_.deleteBuffer(indexBuffer_);
    GLDevice::deleteFramebuffer(windowFramebuffer_, device_.generation());
    GLDevice::deleteTexture(windowTexture_, device_.generation());
    GLDevice::deleteFramebuffer(layerFramebuffer_, layerFramebufferGeneration_);
    forgetObjects();
}

// Resets names and queued work without asking the device to delete anything, which serves both
// after a deletion and after a lost context. Everything that vouches for old pixels is reset too
// (frameKept_, layerRows_, the damage record), so the next frame cannot build on a picture that is
// gone.
void Renderer::forgetObjects() {
    textured_ = colored_ = points_ = rectPoints_ = {};
    vertexBuffer_ = indexBuffer_ = windowTexture_ = 0;
    windowFramebuffer_ = {};
    windowPixelW_ = windowPixelH_ = 0;
    frameKept_ = false;
    wholeFrame_ = true;
    windowClearPending_ = false;
    damage_.forget();
    vertexCount_ = 0;
    batches_.clear();
    targetStack_.clear();
    // The layer's picture re-creates itself with the next frame, drawn whole.
    layerPicture_ = nullptr;
    layerFramebuffer_ = {};
    layerRows_ = 0;
    still_.clear();
    allStillNext_ = true;
    preview_.clear();
    previewing_ = false;
}

// With ready_ false the drawing methods return early until init() is called with a context again.
// No GL object is deleted through the device here.
void Renderer::contextLost() {
    copies_.clear();
    device_.detach();
    ready_ = false;
    forgetObjects();
}

// With a window framebuffer only the sizes are followed. Otherwise the window is a texture of our
// own whose pixels last from frame to frame, which is what lets drawWindowFrame() redraw a part;
// it is remade when the size changes.
bool Renderer::prepareWindow() {
    int w = context_->width(), h = context_->height();
    if (context_->hasWindowFramebuffer()) {
        windowPixelW_ = w;
        windowPixelH_ = h;
        return true;
    }
    if (windowFramebuffer_.framebuffer && w == windowPixelW_ && h == windowPixelH_) return true;
    GLDevice::deleteFramebuffer(windowFramebuffer_, device_.generation());
    GLDevice::deleteTexture(windowTexture_, device_.generation());
    // The new texture holds no frame yet, so the next one must neither be skipped nor drawn in
    // part.
    frameKept_ = false;
    wholeFrame_ = true;
    windowTexture_ = device_.createTargetTexture(w, h);
    windowFramebuffer_ = device_.createFramebuffer(windowTexture_, w, h, false);
    windowPixelW_ = w;
    windowPixelH_ = h;
    return windowFramebuffer_.framebuffer != 0;
}

// Name 0 is GL's own default framebuffer. The target is a copy, so it has to be fetched again
// after prepareWindow() changes a name or a size.
Renderer::Target Renderer::windowTarget() const {
    unsigned fb = context_ && context_->hasWindowFramebuffer() ? 0 : windowFramebuffer_.framebuffer;
    return {fb, windowPixelW_, windowPixelH_, windowPoints_};
}

// The size is compared as well: after a resize the kept pixels are of the old size until the next
// frame is drawn.
bool Renderer::keepsLastFrame() const {
    return ready_ && frameKept_ && !context_->hasWindowFramebuffer() && context_->width() == windowPixelW_ &&
           context_->height() == windowPixelH_;
}

int Renderer::frameWidth() const {
    return windowPixelW_;
}
int Renderer::frameHeight() const {
    return windowPixelH_;
}

// Work queued before the frame is flushed to the target it was meant for. The clear is only noted:
// drawWindowFrame() decides later whether the whole window or just an area is cleared, and flush()
// carries it out sooner if the frame gets split.
void Renderer::beginFrame(Size windowSize) {
    if (!ready_) return;
    flush();
    if (!targetStack_.empty()) {
        Log::tagged("renderer", "a render texture was begun and not ended");
        targetStack_.clear();
    }
    windowPoints_ = windowSize.empty()
                        ? Size{static_cast<float>(context_->width()), static_cast<float>(context_->height())}
                        : windowSize;
    prepareWindow();
    current_ = windowTarget();
    applyTarget();
    windowClearPending_ = true;
}

void Renderer::endFrame() {
    if (!ready_) return;
    drawWindowFrame();
    // Looked at after drawWindowFrame(), which needs the stack as the game left it: with a target
    // still pushed, the queued quads belong to that target and not to the window.
    if (!targetStack_.empty()) {
        Log::tagged("renderer", "a render texture was begun and not ended");
        targetStack_.clear();
        current_ = windowTarget();
        applyTarget();
    }
    lastStats_ = stats_;
    stats_ = {};
    copies_.endFrame();
    // Cleared after the last flush, since resolveCaptures() writes through this pointer.
    capture_ = nullptr;
    // Set only with a framebuffer of our own; with the context's window framebuffer each frame is
    // drawn whole.
    frameKept_ = windowFramebuffer_.framebuffer != 0;
    frameEnded_ = true;
    context_->swap();
}

void Renderer::setClearColor(float r, float g, float b, float a) {
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
    // A partial redraw would leave the old colour outside the changed area.
    wholeFrame_ = true;
    layerRows_ = 0;  // the layer's picture starts from the clear colour
    ScreenChange::mark();
}

// The window frame is drawn in one of three ways: as it comes when it was split, is captured or a
// target is still pushed; whole after a full clear; or clipped to the changed area over the kept
// pixels. Only the last two are kept for the next comparison. The quads of a scene announced by a
// preview go into the layer instead of this frame.
void Renderer::drawWindowFrame() {
    if (!windowClearPending_ || !targetStack_.empty() || capture_) {
        // Split by offscreen drawing, or not the window: drawn as it comes, and not kept.
        flush();
        damage_.forget();
        if (!preview_.empty() && targetStack_.empty() && !capture_) takePreview();
        return;
    }
    // A frame of a transition makes the layer for the scene it brings and is drawn as it comes.
    Rect layerChanged;
    bool layered = false;
    if (!preview_.empty())
        takePreview();
    else
        layered = composeWithLayer(layerChanged);
    // Taken after composeWithLayer() has rewritten the queue, so the comparison is between lists
    // as they are drawn, and before flush() empties it.
    frameBatches_.clear();
    for (const Batch& b : batches_)
        frameBatches_.push_back(
            {b.texture, b.program, b.blend, b.firstVertex, b.quadCount, b.nearest, b.points, b.stretch});
    Rect area;
    // Batches record neither the colour mask nor whether a texture's pixels changed under the same
    // name. wholeFrame_ stands for such changes, so it is tested before the batches are compared.
    bool partial = !wholeFrame_ && frameKept_ && damage_.changedArea(frameBatches_, vertices_.get(), area);
    // What changed inside the layer's picture changed the window there too.
    if (partial && layered && !layerChanged.size.empty()) {
        // An empty area is left out of the union rather than joined, as its corner at zero would
        // pull the box to the origin: a change from x 100 to 120 would become 0 to 120.
        float x0 = std::min(area.size.empty() ? layerChanged.minX() : area.minX(), layerChanged.minX());
        float y0 = std::min(area.size.empty() ? layerChanged.minY() : area.minY(), layerChanged.minY());
        float x1 = std::max(area.size.empty() ? layerChanged.maxX() : area.maxX(), layerChanged.maxX());
        float y1 = std::max(area.size.empty() ? layerChanged.maxY() : area.maxY(), layerChanged.maxY());
        area = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Reset before the calls below: flush() would otherwise see a pending clear, clear once more
    // and forget the damage record.
    windowClearPending_ = false;
    wholeFrame_ = false;
    if (!partial) {
        clearNow(clear_[0], clear_[1], clear_[2], clear_[3], false);
        flush();
    } else {
        // Whole pixels around the area, a pixel more for filtering at its edges.
        Point ppp = pixelsPerPoint();
        // With two pixels a point, an area from x 10.3 to 20.2 covers 20.6 to 40.4, which gives
        // pixels 19 up to but not including 42.
        int x0 = std::max(0, static_cast<int>(std::floor(area.minX() * ppp.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(area.minY() * ppp.y)) - 1);
        int x1 = std::min(current_.pixelWidth, static_cast<int>(std::ceil(area.maxX() * ppp.x)) + 1);
        int y1 = std::min(current_.pixelHeight, static_cast<int>(std::ceil(area.maxY() * ppp.y)) + 1);
        // The area's size is tested too, since the extra pixel turns an empty area at the origin
        // into pixels 0 to 1. The clear obeys the scissor as the quads do, so pixels outside it
        // stay.
        if (x1 > x0 && y1 > y0 && !area.size.empty()) {
            setScissor(true, x0, y0, x1, y1);
            clearNow(clear_[0], clear_[1], clear_[2], clear_[3], false);
            flush();
            setScissor(false);
        } else {
            // Nothing drawn differs: the window keeps its pixels.
            batches_.clear();
            vertexCount_ = 0;
        }
    }
    // Submitting leaves the vertex data in place, so it can be kept now. Storage and room are
    // swapped together: vertices_ becomes the older frame's array, whose contents no longer matter
    // because the queue is empty.
    damage_.keep(frameBatches_, vertices_, vertexRoom_);
}

void Renderer::applyTarget() {
    device_.bindFramebuffer(current_.framebuffer);
    device_.setViewport(current_.pixelWidth, current_.pixelHeight);
    // Programs hold their own projection uniform. Raising the version makes each of them load the
    // new one when it is next used, and programs not used cost nothing.
    ++projectionVersion_;
}

// Queued quads belong to the target in use, so they are drawn before it changes. The next window
// frame is drawn whole because what is drawn here may change a texture whose quads in the window
// stay the same, which a comparison of vertices cannot see.
void Renderer::pushTarget(const Target& target) {
    if (!ready_) return;
    flush();
    wholeFrame_ = true;
    targetStack_.push_back(current_);
    current_ = target;
    applyTarget();
}

// A pop without a push is ignored. The flush has to come before current_ changes, or quads meant
// for the pushed target would land in the one below.
void Renderer::popTarget() {
    if (!ready_ || targetStack_.empty()) return;
    flush();
    current_ = targetStack_.back();
    targetStack_.pop_back();
    applyTarget();
}

void Renderer::clearTarget(float r, float g, float b, float a, bool depth) {
    if (!ready_) return;
    flush();
    clearNow(r, g, b, a, depth);
}

// GL clears only the channels the colour mask lets through, so the mask is opened for the clear
// and put back. Red 1 at alpha 0.5 is written as (0.5, 0, 0, 0.5). Nothing is flushed here: the
// caller settles the order with queued quads.
void Renderer::clearNow(float r, float g, float b, float a, bool depth) {
    // Targets hold premultiplied colour, like everything drawn into them.
    device_.setColorMask(true, true, true, true);
    device_.clear(r * a, g * a, b * a, a, depth);
    device_.setColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
}

// A mask that does not change returns early and so does not break up the batches. Batches do not
// record the mask, so a real change flushes what was queued under the old one and rules out a
// partial redraw.
void Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    if (mask_[0] == r && mask_[1] == g && mask_[2] == b && mask_[3] == a) return;
    flush();
    wholeFrame_ = true;
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
    if (ready_) device_.setColorMask(r, g, b, a);
}

bool Renderer::prepareTexture(Texture* texture) {
    if (!ready_ || !texture || texture->empty()) return false;
    texture->noteDrawn();
    if (texture->glName() && texture->glGeneration() == device_.generation()) return true;
    int w = texture->pixelWidth(), h = texture->pixelHeight();
    unsigned name = 0;
    if (w > maxTextureSize_ || h > maxTextureSize_) {
        Log::tagged("renderer", "picture %dx%d is larger than GL allows (%d)", w, h, maxTextureSize_);
    } else if (texture->isRenderTarget()) {
        // A render target starts with zeroed pixels, that is transparent. makeCopy() counts on
        // this and clears only a target it uses again.
        std::vector<uint8_t> transparent(static_cast<size_t>(w) * h * 4);
        name = device_.createTexture(w, h, transparent.data());
    } else {
        const std::vector<uint8_t>& pixels = texture->pixelsForUpload();
        if (pixels.size() == static_cast<size_t>(w) * h * 4) {
            name = device_.createTexture(w, h, pixels.data());
            texture->dropPixelsIfReloadable();
        } else {
            Log::tagged("renderer", "picture %s cannot be read again; it stays blank", texture->path().c_str());
        }
    }
    if (!name) {
        // A blank stand-in, so a broken picture is reported once and not retried every frame.
        const uint8_t clear[4] = {0, 0, 0, 0};
        name = device_.createTexture(1, 1, clear);
    }
    texture->setGl(name, device_.generation());
    // A GL name may come back for another picture: the next window frame is drawn whole.
    wholeFrame_ = true;
    return true;
}

// The caller owns fb and its generation and passes the same pair each time. The texture's
// generation is checked too, because a texture made anew has a new name while the framebuffer
// would still be attached to the old one. The flush lets queued quads reach the old framebuffer
// before it is deleted.
bool Renderer::prepareFramebuffer(Texture* texture, bool depth, GLDevice::Framebuffer& fb, uint64_t& fbGeneration) {
    if (!ready_) return false;
    if (fb.framebuffer && fbGeneration == device_.generation() && texture->glGeneration() == device_.generation())
        return true;
    flush();
    GLDevice::deleteFramebuffer(fb, fbGeneration);
    if (!prepareTexture(texture)) return false;
    fb = device_.createFramebuffer(texture->glName(), texture->pixelWidth(), texture->pixelHeight(), depth);
    fbGeneration = device_.generation();
    return fb.framebuffer != 0;
}

// Returns room for `count` vertices at the end of the queue. The pointer holds only until the next
// growth or until the storage is swapped, so callers fill it before anything else is queued.
Renderer::Vertex* Renderer::growVertices(size_t count) {
    if (vertexCount_ + count > vertexRoom_) {
        // Doubling keeps copies rare: with 16384 vertices in use and 4 wanted the room becomes
        // 32768. The second value covers a single request larger than that.
        size_t room = std::max({vertexRoom_ * 2, vertexCount_ + count, kMinVertexRoom});
        // Left unset, not zeroed: every vertex is written before it is drawn.
        std::unique_ptr<Vertex[]> grown(new Vertex[room]);
        std::copy_n(vertices_.get(), vertexCount_, grown.get());
        vertices_ = std::move(grown);
        vertexRoom_ = room;
    }
    Vertex* v = vertices_.get() + vertexCount_;
    vertexCount_ += count;
    return v;
}

// Joins the last batch when all state agrees, and opens a new one otherwise. Earlier batches are
// not searched, since blending makes the drawing order count. The returned vertices are unset and
// must all be written by the caller. For points, quadCount holds the number of points.
Renderer::Vertex* Renderer::appendBatch(Texture* texture, unsigned program, BlendFunc blend, bool nearest, bool points,
                                        uint32_t count, Size stretch, bool live) {
    unsigned name = texture ? texture->glName() : 0;
    // Live quads are kept out of the still layer. A render target can change its pixels while its
    // quad stays the same, which the layer could not notice.
    live = live || points || (texture && texture->isRenderTarget());
    const Batch* last = batches_.empty() ? nullptr : &batches_.back();
    if (!last || breakBatch_ || last->texture != name || last->program != program || !(last->blend == blend) ||
        last->nearest != nearest || last->points != points || !(last->stretch == stretch) || last->live != live ||
        last->quadCount + count > kMaxQuadsPerDraw) {
        batches_.push_back(
            {texture, name, program, blend, static_cast<uint32_t>(vertexCount_), 0, nearest, points, stretch, live});
        breakBatch_ = false;
    }
    batches_.back().quadCount += count;
    return growVertices(static_cast<size_t>(count) * (points ? 1 : 4));
}

Renderer::Vertex* Renderer::appendQuad(Texture* texture, unsigned program, BlendFunc blend, bool nearest) {
    return appendBatch(texture, program, blend, nearest, false, 1);
}

Renderer::Vertex* Renderer::appendQuads(Texture* texture, BlendFunc blend, uint32_t count) {
    if (count == 0 || count > kMaxQuadsPerDraw || !prepareTexture(texture)) return nullptr;
    // Has to come before appendBatch(): it notes vertexCount_ as the place where this batch's
    // vertices will start.
    if (capture_) captureLater(texture, blend, false, count);
    // Many quads at once move every frame (particles): never still.
    return appendBatch(texture, textured_.name, blend, false, false, count, {1, 1}, true);
}

// Queues square or, with `shrink`, rectangular point sprites, one vertex each. Null means that GL
// points cannot show this batch as asked, and nothing has been queued by then, so the caller can
// draw it in another way.
Renderer::Vertex* Renderer::appendPoints(Texture* texture, BlendFunc blend, uint32_t count, float minSide,
                                         float maxSide, Size shrink) {
    if (count == 0 || count > kMaxQuadsPerDraw || !texture || texture->isRenderTarget() || current_.points.empty())
        return nullptr;
    // At 2 pixels a point, a side of 40 points is 80 pixels: with a largest point size of 64 the
    // batch is refused, where GL would draw it smaller.
    auto [sx, sy] = pixelsPerPoint();
    // GL clamps point sizes to its range, and a point is square in pixels.
    if (std::fabs(sx - sy) > 1e-4f * sx || minSide * sx < minPointSize_ || maxSide * sx > maxPointSize_) return nullptr;
    if (!(shrink.width > 0 && shrink.width <= 1 && shrink.height > 0 && shrink.height <= 1)) return nullptr;
    bool square = shrink == Size{1, 1};
    if (!(square ? makeProgram(points_, kPointVertexShader, kPointFragmentShader)
                 : makeProgram(rectPoints_, kPointVertexShader, kRectPointFragmentShader)))
        return nullptr;
    // A rectangle samples past its picture's sides: a picture with a clear edge shows nothing there.
    Texture* drawn = square ? texture : texture->withClearEdges();
    if ((!square && !drawn->hasClearEdges()) || !prepareTexture(drawn)) return nullptr;
    Size stretch{1, 1};
    if (!square) {
        // Take a 30 texel picture whose form with clear edges is 32 wide, and a shrink of 0.5: the
        // stretch is (1 - 2 / 32) / 0.5 = 1.875. The rectangle starts at point coordinate 0.25,
        // which samples 0.5 - 0.25 * 1.875 = 0.03125, or 1 / 32: the first texel inside the ring.
        float ringX = static_cast<float>(drawn->pixelWidth() - texture->pixelWidth());
        float ringY = static_cast<float>(drawn->pixelHeight() - texture->pixelHeight());
        stretch = {(1 - ringX / drawn->pixelWidth()) / shrink.width,
                   (1 - ringY / drawn->pixelHeight()) / shrink.height};
    }
    // Records the texture as given, not the one with clear edges, so that its path and the shrink
    // describe the picture. As in appendQuads(), this goes before the vertices are queued.
    if (capture_) captureLater(texture, blend, true, count, shrink);
    return appendBatch(drawn, square ? points_.name : rectPoints_.name, blend, false, true, count, stretch);
}

// Divides by the target's size in points, so callers that may meet a target without one test for
// it first. The window has a size in points, as beginFrame() puts pixels in place of an empty one.
Point Renderer::pixelsPerPoint() const {
    return {static_cast<float>(current_.pixelWidth) / current_.points.width,
            static_cast<float>(current_.pixelHeight) / current_.points.height};
}

// Tests the box around the corners, so a turned quad near a corner of the target may be kept
// though it shows nothing. Quads that only touch an edge count as outside.
bool Renderer::outsideTarget(const Point (&p)[4]) const {
    Size pts = current_.points;
    if (pts.empty()) pts = {static_cast<float>(current_.pixelWidth), static_cast<float>(current_.pixelHeight)};
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return maxX <= 0 || maxY <= 0 || minX >= pts.width || minY >= pts.height;
}

bool Renderer::drawnOneToOne(const Texture* texture, const Rect& rect, const AffineTransform& t) const {
    if (texture->isRenderTarget() || t.b != 0 || t.c != 0 || current_.points.empty()) return false;
    auto [sx, sy] = pixelsPerPoint();
    float k = texture->contentScale();
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    // One texel a pixel, texel edges on pixel edges: nearest samples the very texels linear does.
    return std::fabs(t.a * sx / k - 1) < 1e-5f && std::fabs(t.d * sy / k - 1) < 1e-5f && whole(t.tx * sx) &&
           whole(t.ty * sy) && whole(rect.minX() * k) && whole(rect.minY() * k);
}

// Called before borders are trimmed and copies chosen, so a capture shows the picture's full
// rectangle and its own texture whatever drawTexturedQuad() then does with it.
void Renderer::captureFullQuad(Texture* texture, const Rect& rect, const AffineTransform& t, uint8_t opacity,
                               BlendFunc blend) {
    Size content = texture->contentSize();
    float u0 = rect.minX() / content.width, u1 = rect.maxX() / content.width;
    float vTop = rect.minY() / content.height, vBottom = rect.maxY() / content.height;
    if (texture->isRenderTarget()) {
        vTop = 1 - vTop;
        vBottom = 1 - vBottom;
    }
    Point p[4];
    corners(p, t, rect.size.width, rect.size.height);
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {p[i].x, p[i].y, uv[i][0], uv[i][1], opacity, opacity, opacity, opacity};
    captureQuad(texture, v, blend);
}

// Works from the cheapest way out to the dearest: trim clear borders, leave when off the target,
// try a copy at screen size, and only then make the texture itself ready and queue it. The opacity
// goes into all four colour bytes because the texels are premultiplied.
void Renderer::drawTexturedQuad(Texture* texture, const Rect& fullRect, const AffineTransform& nodeToWorld,
                                uint8_t opacity, BlendFunc blend) {
    if (!ready_ || !texture || texture->empty()) return;
    if (capture_) captureFullQuad(texture, fullRect, nodeToWorld, opacity, blend);
    Point p[4];
    Rect rect = fullRect;
    // Transparent borders draw nothing where what is drawn shows through untouched: leave them out.
    Rect seen = texture->visibleRect();
    // With these two factors a clear premultiplied texel leaves the target as it was. With another
    // one, such as kZero, it would overwrite the target, so the border has to be drawn.
    bool keepsUnder = blend.dst == BlendFunc::kOneMinusSrcAlpha || blend.dst == BlendFunc::kOne;
    if (keepsUnder && (seen.minX() > rect.minX() || seen.minY() > rect.minY() || seen.maxX() < rect.maxX() ||
                       seen.maxY() < rect.maxY())) {
        float x0 = std::max(rect.minX(), seen.minX()), x1 = std::min(rect.maxX(), seen.maxX());
        float y0 = std::max(rect.minY(), seen.minY()), y1 = std::min(rect.maxY(), seen.maxY());
        if (x0 >= x1 || y0 >= y1) return;
        // Node space runs up from the rectangle's bottom; the picture's rows run down.
        float left = x0 - rect.minX(), right = x1 - rect.minX();
        // The y axis is turned round here: for a rectangle from y 10 to 50 with visible rows 15 to
        // 40, bottom is 50 - 40 = 10 and top is 50 - 15 = 35 in a node 40 high.
        float bottom = rect.maxY() - y1, top = rect.maxY() - y0;
        const AffineTransform& t = nodeToWorld;
        p[0] = t.apply(Point{left, bottom});
        p[1] = t.apply(Point{right, bottom});
        p[2] = t.apply(Point{left, top});
        p[3] = t.apply(Point{right, top});
        rect = Rect(x0, y0, x1 - x0, y1 - y0);
    } else {
        corners(p, nodeToWorld, rect.size.width, rect.size.height);
    }
    Size content = texture->contentSize();
    // For content 100 wide and 50 high, a rectangle at (20, 10) sized 30 by 20 gives u 0.2 to 0.5
    // and v 0.2 at its top to 0.6 at its bottom. A render target holds its rows from the bottom,
    // so there v becomes 0.8 and 0.4.
    float u0 = rect.minX() / content.width, u1 = rect.maxX() / content.width;
    float vTop = rect.minY() / content.height, vBottom = rect.maxY() / content.height;
    if (texture->isRenderTarget()) {
        vTop = 1 - vTop;
        vBottom = 1 - vBottom;
    }
    // Nothing of it on the target: not worth a vertex.
    if (outsideTarget(p)) return;
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    // Asked about the full rectangle, since nodeToWorld places that one's corner and not the
    // trimmed one's.
    bool oneToOne = drawnOneToOne(texture, fullRect, nodeToWorld);
    // With the still layer a still picture is drawn scaled once, into the layer: no copy to make.
    if (!oneToOne && !layerOn_ && drawFromCopy(texture, p, uv, opacity, blend)) return;
    // Made ready only here: drawn from its copy, a picture may go without storage of its own.
    if (!prepareTexture(texture)) return;
    // A picture that hides what is under it needs no blending: the same pixels for less work.
    // Not in the first frame: there every other state is one more fragment program for the
    // driver to make before the game shows anything (on llvmpipe a compile as long as the frame).
    if (frameEnded_ && opacity == 255 && texture->isOpaque() && blend == BlendFunc::premultiplied())
        blend = {BlendFunc::kOne, BlendFunc::kZero};
    Vertex* v = appendQuad(texture, textured_.name, blend, oneToOne);
    setCorners(v, p);
    setTexCoords(v, uv);
    setColor(v, opacity, opacity, opacity, opacity);
}

// False sends the caller on to draw the picture itself: for small, turned or mirrored quads,
// outside the window target, under a partial colour mask, or while there is no copy for this
// place. A copy fits one position and size in window pixels, so a picture that moves does not
// match its earlier copy.
bool Renderer::drawFromCopy(Texture* texture, const Point (&p)[4], const float (&uv)[4][2], uint8_t opacity,
                            BlendFunc blend) {
    if (texture->isRenderTarget() || !targetStack_.empty() || current_.points.empty() ||
        !(mask_[0] && mask_[1] && mask_[2] && mask_[3]))
        return false;
    // Upright and not mirrored: corners bottom-left, bottom-right, top-left, top-right.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[2].x || p[1].x != p[3].x || p[3].x <= p[0].x ||
        p[3].y <= p[0].y)
        return false;
    auto [sx, sy] = pixelsPerPoint();
    float x0 = p[0].x * sx, y0 = p[0].y * sy, x1 = p[3].x * sx, y1 = p[3].y * sy;
    // The pixels it touches on the target.
    int left = std::max(0, static_cast<int>(std::floor(x0)));
    // Limited to the target, so the parts of a large picture that hang over the edge take no
    // storage. An edge at 10.4 rounds out to pixel 10 and one at 200.6 to 201.
    int bottom = std::max(0, static_cast<int>(std::floor(y0)));
    int right = std::min(current_.pixelWidth, static_cast<int>(std::ceil(x1)));
    int top = std::min(current_.pixelHeight, static_cast<int>(std::ceil(y1)));
    if (right <= left || top <= bottom || (right - left) * (top - bottom) < kMinCopyPixels) return false;

    // makeCopy() reads this by position: 0 to 3 are the edges in pixels, not rounded, 4 and 5 the
    // texture coordinates of the bottom left corner, 6 and 7 those of the top right one. The
    // opacity is left out, so a fading picture keeps its copy.
    ScaledCopies::Key key{x0, y0, x1, y1, uv[0][0], uv[0][1], uv[3][0], uv[3][1]};
    ScaledCopies::Sighting seen = copies_.sight(texture, key, device_.generation());
    Texture* copy = seen.copy;
    if (!copy && seen.wanted) {
        RefPtr<Texture> made = makeCopy(texture, key, left, bottom, right - left, top - bottom, seen.spare);
        // keep() may decline; then the copy is not used, the picture is drawn directly and its own
        // storage is left alone.
        if (made && copies_.keep(texture, made)) {
            copy = made.get();
            texture->releaseBehindCopy();
        }
        ++stats_.copiesMade;
    }
    if (!copy) return false;
    // Every pixel of the copy covered (edges on whole pixels or off the target): an opaque
    // picture's copy is opaque too.
    bool covered = x0 <= left && y0 <= bottom && x1 >= right && y1 >= top;
    if (covered && opacity == 255 && texture->isOpaque() && blend == BlendFunc::premultiplied())
        blend = {BlendFunc::kOne, BlendFunc::kZero};
    Vertex* v = appendQuad(copy, textured_.name, blend, true);
    // The quad covers the whole pixels of the copy, not the picture's exact edges: those lie
    // inside the copy, drawn as they fall between pixels. One texel meets one pixel, so nearest
    // sampling is enough.
    float l = left / sx, b = bottom / sy, r = right / sx, t = top / sy;
    setCorners(v, {Point{l, b}, Point{r, b}, Point{l, t}, Point{r, t}});
    // A drawn-into texture's rows run from the bottom.
    const float copyUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    setTexCoords(v, copyUv);
    setColor(v, opacity, opacity, opacity, opacity);
    ++stats_.fromCopies;
    return true;
}

// Draws the picture once into a texture the size of the pixels it covers. Pushing the target
// flushes the window's queue, so a frame in which a copy is made is split: it is cleared whole and
// not kept for comparison. The framebuffer lives only for this call, while the texture is handed
// back.
RefPtr<Texture> Renderer::makeCopy(Texture* texture, const ScaledCopies::Key& key, int x, int y, int w, int h,
                                   Texture* spare) {
    if (!prepareTexture(texture)) return nullptr;
    // A picture that moved and came to rest again (a button after its pulse) is drawn into the
    // storage of its earlier copy when the size is the same: nothing new to allocate.
    bool reuse =
        spare && spare->pixelWidth() == w && spare->pixelHeight() == h && spare->glGeneration() == device_.generation();
    RefPtr<Texture> copy(reuse ? spare : nullptr);
    if (!reuse) {
        copy = Texture::createEmpty();
        copy->setRenderTarget(w, h);
    }
    GLDevice::Framebuffer fb;
    uint64_t fbGeneration = 0;
    if (!prepareFramebuffer(copy.get(), false, fb, fbGeneration)) {
        GLDevice::deleteFramebuffer(fb, fbGeneration);
        return nullptr;
    }
    // The picture as the window would show it, moved by whole pixels: the same samples land on
    // the same pixel centres. It starts out transparent.
    pushTarget({fb.framebuffer, w, h, Size{static_cast<float>(w), static_cast<float>(h)}});
    if (reuse) clearTarget(0, 0, 0, 0, false);
    // Blending replaces what is there and the colour is full white, so the copy holds plain
    // premultiplied samples. Blend and opacity are applied when the copy itself is drawn.
    Vertex* v = appendQuad(texture, textured_.name, {BlendFunc::kOne, BlendFunc::kZero}, false);
    // Moves the edges from window pixels to the copy's own: with x = 10, a left edge of 10.4
    // becomes 0.4 and keeps its fraction.
    float l = key[0] - x, b = key[1] - y, r = key[2] - x, t = key[3] - y;
    setCorners(v, {Point{l, b}, Point{r, b}, Point{l, t}, Point{r, t}});
    const float uv[4][2] = {{key[4], key[5]}, {key[6], key[5]}, {key[4], key[7]}, {key[6], key[7]}};
    setTexCoords(v, uv);
    setColor(v, 255, 255, 255, 255);
    popTarget();
    GLDevice::deleteFramebuffer(fb, fbGeneration);
    return copy;
}

// Takes a colour that is not premultiplied and multiplies it here: red 1 at alpha 0.5 becomes the
// bytes 128, 0, 0, 128. Alpha is clamped first, as one above 1 would brighten the colour. Without
// a texture the batch has name 0, and submit() binds nothing for it.
void Renderer::drawColorQuad(const Rect& rect, const AffineTransform& nodeToWorld, float r, float g, float b, float a) {
    if (!ready_ || !makeProgram(colored_, kVertexShader, kColorFragmentShader)) return;
    Vertex* v = appendQuad(nullptr, colored_.name, BlendFunc::premultiplied());
    AffineTransform t = nodeToWorld.concat(AffineTransform::translation(rect.minX(), rect.minY()));
    Point p[4];
    corners(p, t, rect.size.width, rect.size.height);
    setCorners(v, p);
    // The shader ignores these, but new vertex storage is unset and FrameDamage compares whole
    // vertices byte by byte: leftovers would make an unchanged quad look changed.
    for (int i = 0; i < 4; ++i)
        v[i].u = v[i].v = 0;
    a = std::clamp(a, 0.0f, 1.0f);
    setColor(v, toByte(r * a), toByte(g * a), toByte(b * a), toByte(a));
    if (capture_) {
        Vertex copy[4];
        std::copy_n(v, 4, copy);
        captureQuad(nullptr, copy, BlendFunc::premultiplied());
    }
}

// The corners are copied as given, with v running down from the picture's top. Only the queued
// copy is turned over for a render target; the capture gets the caller's values.
void Renderer::drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) {
    if (!prepareTexture(texture)) return;
    if (capture_) captureQuad(texture, corners, blend);
    Vertex* v = appendQuad(texture, textured_.name, blend);
    std::copy(corners, corners + 4, v);
    if (texture->isRenderTarget()) {
        for (int i = 0; i < 4; ++i)
            v[i].v = 1 - v[i].v;
    }
}

// Switching changes which quads reach the window directly, so the next frame is drawn whole. Zero
// layerRows_ means that no row of the layer may be used until it is painted again.
void Renderer::setStillLayer(bool on) {
    if (on == layerOn_) return;
    layerOn_ = on;
    wholeFrame_ = true;
    layerRows_ = 0;
    still_.clear();
    if (!on) {
        GLDevice::deleteFramebuffer(layerFramebuffer_, layerFramebufferGeneration_);
        layerPicture_ = nullptr;
    }
    allStillNext_ = true;
    ScreenChange::mark();
}

// Notes where the queue ends. What is queued from here to endLayerPreview() is taken out again and
// goes to the layer, not to this frame. The batch is broken on both sides: a preview quad that
// joined an earlier batch would stay behind when the queue is cut at previewBatch_.
void Renderer::beginLayerPreview() {
    if (!ready_ || !layerOn_ || capture_ || !targetStack_.empty() || previewing_) return;
    previewing_ = true;
    previewSplit_ = false;
    previewBatch_ = batches_.size();
    previewVertex_ = vertexCount_;
    breakBatch_ = true;
}

void Renderer::endLayerPreview() {
    if (!previewing_) return;
    previewing_ = false;
    breakBatch_ = true;
    // Drawn out by offscreen drawing in between: the queue no longer holds it.
    if (previewSplit_ || batches_.size() < previewBatch_ || vertexCount_ < previewVertex_) {
        batches_.resize(std::min(batches_.size(), previewBatch_));
        return;
    }
    preview_.clear();
    for (size_t i = previewBatch_; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        if (b.points || b.live) continue;
        for (uint32_t q = 0; q < b.quadCount; ++q) {
            // Vertices are copied out because the queue is cut back to the noted place below, and
            // the next quads drawn will overwrite them. Points and live quads are dropped, as the
            // layer holds neither.
            StillLayer::Quad quad{b.owner, b.texture, b.program, b.blend, b.nearest, {}};
            std::copy_n(vertices_.get() + b.firstVertex + q * 4, 4, quad.v);
            preview_.push_back(quad);
        }
    }
    batches_.resize(previewBatch_);
    vertexCount_ = previewVertex_;
}

void Renderer::takePreview() {
    // The scene as it will rest becomes what the layer holds, a band of rows a frame: by the end of
    // its transition the layer is made, and no frame of it costs much more than another.
    constexpr int kBands = 8;
    // All four channels are needed: quads are submitted under the current mask, and the layer
    // would keep the gaps after the mask is opened again.
    if (!layerOn_ || !(mask_[0] && mask_[1] && mask_[2] && mask_[3]) || !prepareLayer()) {
        preview_.clear();
        return;
    }
    still_.beginFrame(true);
    for (const StillLayer::Quad& q : preview_)
        still_.add(q, false);
    Rect all;
    const std::vector<Rect>& changed = still_.endFrame(all);
    preview_.clear();
    // A new scene's first frame ahead: made anew, band by band, not repainted whole at once, and
    // from the next frame on (this one builds the scene).
    if (!previewRunning_) {
        layerRows_ = 0;
        previewRunning_ = true;
        return;
    }
    int h = windowPixelH_;
    // Rows painted in earlier frames are brought up to date where the scene has changed since;
    // rows not reached yet need nothing, as their band will draw the present quads.
    if (layerRows_ > 0)
        for (const Rect& area : changed)
            paintLayer(area, 0, layerRows_);
    // The division rounds up so that eight bands always reach the top: 600 rows give bands of 75,
    // and 601 give 76 with a shorter last one.
    int rows = std::min(h, layerRows_ + (h + kBands - 1) / kBands);
    if (rows > layerRows_) paintLayer(Rect(0, 0, windowPoints_.width, windowPoints_.height), layerRows_, rows);
    layerRows_ = rows;
    allStillNext_ = false;
}

// Makes sure that the layer has a picture and a framebuffer of the window's pixel size in the
// present context. layerRows_ counts the rows from the bottom that hold valid pixels, so each way
// of remaking the picture sets it to zero.
bool Renderer::prepareLayer() {
    int w = windowPixelW_, h = windowPixelH_;
    if (w <= 0 || h <= 0) return false;
    if (!layerPicture_ || layerPicture_->pixelWidth() != w || layerPicture_->pixelHeight() != h) {
        GLDevice::deleteFramebuffer(layerFramebuffer_, layerFramebufferGeneration_);
        layerPicture_ = Texture::createEmpty();
        layerPicture_->setRenderTarget(w, h);
        layerRows_ = 0;
    }
    if (layerFramebuffer_.framebuffer && layerFramebufferGeneration_ == device_.generation() &&
        layerPicture_->glGeneration() == device_.generation())
        return true;
    // Made without flushing: the window's queued quads are still to be sorted.
    layerRows_ = 0;
    GLDevice::deleteFramebuffer(layerFramebuffer_, layerFramebufferGeneration_);
    // Storage of the window's own kind (BGRA where there is one): the rasteriser writes and copies
    // it as it does the window, with no shader variants of its own to build, and nothing uploaded.
    if (layerPicture_->glGeneration() != device_.generation()) {
        layerPicture_->setGl(device_.createTargetTexture(w, h), device_.generation());
        wholeFrame_ = true;
    }
    layerFramebuffer_ = device_.createFramebuffer(layerPicture_->glName(), w, h, false);
    layerFramebufferGeneration_ = device_.generation();
    if (!layerFramebuffer_.framebuffer) {
        layerPicture_ = nullptr;
        return false;
    }
    return true;
}

// Repaints one area of the layer, given in points and limited to pixel rows y0 up to y1. It clears
// the area and draws all still quads that reach it, in their order, so blending comes out as in a
// whole painting. The window's queue is not touched: the quads go through lists of their own
// straight to submit().
void Renderer::paintLayer(const Rect& area, int y0, int y1) {
    Point ppp = pixelsPerPoint();
    int x0 = std::max(0, static_cast<int>(std::floor(area.minX() * ppp.x)) - 1);
    int x1 = std::min(windowPixelW_, static_cast<int>(std::ceil(area.maxX() * ppp.x)) + 1);
    y0 = std::max(y0, static_cast<int>(std::floor(area.minY() * ppp.y)) - 1);
    y1 = std::min(y1, static_cast<int>(std::ceil(area.maxY() * ppp.y)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    // The quads that reach the rows, batched as the window would batch them.
    Rect rows(x0 / ppp.x, y0 / ppp.y, (x1 - x0) / ppp.x, (y1 - y0) / ppp.y);
    layerBatches_.clear();
    layerVertices_.clear();
    for (const StillLayer::Quad& q : still_.quads()) {
        if (!q.box().intersectsRect(rows)) continue;
        Batch* last = layerBatches_.empty() ? nullptr : &layerBatches_.back();
        if (!last || last->texture != q.texture || last->program != q.program || !(last->blend == q.blend) ||
            last->nearest != q.nearest || last->quadCount >= kMaxQuadsPerDraw) {
            layerBatches_.push_back(
                {q.owner, q.texture, q.program, q.blend, static_cast<uint32_t>(layerVertices_.size()), 0, q.nearest});
        }
        ++layerBatches_.back().quadCount;
        layerVertices_.insert(layerVertices_.end(), q.v, q.v + 4);
    }
    Target window = current_;
    // The layer has the window's size in pixels and in points, so the programs' projection still
    // fits. That is why the target is bound by hand, without applyTarget() and its new projection
    // version.
    current_ = {layerFramebuffer_.framebuffer, windowPixelW_, windowPixelH_, windowPoints_};
    device_.bindFramebuffer(current_.framebuffer);
    device_.setViewport(current_.pixelWidth, current_.pixelHeight);
    // The whole picture is drawn as the window is, with no scissor: the rasteriser's fast clear,
    // and the shader variants the window uses.
    bool whole = x0 == 0 && y0 == 0 && x1 == windowPixelW_ && y1 == windowPixelH_;
    setScissor(!whole, x0, y0, x1, y1);
    clearNow(clear_[0], clear_[1], clear_[2], clear_[3], false);
    if (!layerBatches_.empty()) submit(layerBatches_, layerVertices_.data(), layerVertices_.size());
    setScissor(false);
    current_ = window;
    device_.bindFramebuffer(current_.framebuffer);
    device_.setViewport(current_.pixelWidth, current_.pixelHeight);
}

// Sorts the queued frame into quads the layer holds and quads drawn live, repaints the layer where
// it changed and puts its picture at the front of the queue. True means that picture was queued;
// `changed` then tells the caller which part of it has new pixels although its quad looks the
// same.
bool Renderer::composeWithLayer(Rect& changed) {
    changed = Rect();
    if (!layerOn_ || !(mask_[0] && mask_[1] && mask_[2] && mask_[3]) || !prepareLayer()) return false;
    still_.beginFrame(allStillNext_);
    allStillNext_ = false;
    previewRunning_ = false;
    // Quads that stay live are moved down over those that go into the layer, batch by batch (points
    // stay where they are); the layer's own quad goes after them all in the vertices and first in
    // the batches.
    size_t out = 0, written = 0;
    // Example: of five quads starting at vertex 0, numbers 0, 1 and 3 go into the layer. Number 2
    // moves to vertices 0 to 3 and number 4 to vertices 4 to 7, so the batch is left with
    // firstVertex 0 and two quads.
    for (size_t i = 0; i < batches_.size(); ++i) {
        Batch b = batches_[i];
        uint32_t per = b.points ? 1 : 4, kept = 0;
        size_t start = written;
        for (uint32_t q = 0; q < b.quadCount; ++q) {
            const Vertex* v = vertices_.get() + b.firstVertex + q * per;
            if (!b.points && !b.live) {
                StillLayer::Quad quad{b.owner, b.texture, b.program, b.blend, b.nearest, {}};
                std::copy_n(v, 4, quad.v);
                // True means the layer takes the quad, which then leaves the queue; false keeps it
                // as a live one. Live quads are handed to still_ as well, but stay queued whatever
                // it answers.
                if (still_.add(quad, false)) continue;
            } else if (!b.points) {
                StillLayer::Quad quad{nullptr, b.texture, b.program, b.blend, b.nearest, {}};
                std::copy_n(v, 4, quad.v);
                still_.add(quad, true);
            } else {
                // A batch of points: the box of their centres grown by the largest half side (a
                // little more than they cover), as one live quad. Left where they are: no copy.
                StillLayer::Quad quad{};
                float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, side = 0;
                const Vertex* p = vertices_.get() + b.firstVertex;
                for (uint32_t k = 0; k < b.quadCount; ++k) {
                    x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x);
                    y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
                    side = std::max(side, std::abs(p[k].u));
                }
                // Centres from x 10 to 50 with a largest side of 8 give a box from 6 to 54.
                float half = side / 2;
                quad.v[0] = {x0 - half, y0 - half, 0, 0, 0, 0, 0, 0};
                quad.v[1] = {x1 + half, y0 - half, 0, 0, 0, 0, 0, 0};
                quad.v[2] = {x0 - half, y1 + half, 0, 0, 0, 0, 0, 0};
                quad.v[3] = {x1 + half, y1 + half, 0, 0, 0, 0, 0, 0};
                still_.add(quad, true);
                // As the points are not moved, `written` jumps to their end and may leave a gap of
                // unused vertices before them. Batches find their vertices through firstVertex, so
                // the gap is uploaded but not drawn.
                start = b.firstVertex;
                written = b.firstVertex + b.quadCount;
                kept = b.quadCount;
                break;
            }
            // `written` does not run ahead of the vertex being read, so a move cannot overwrite
            // one still to be looked at.
            if (written != b.firstVertex + q * per) std::copy_n(v, per, vertices_.get() + written);
            written += per;
            ++kept;
        }
        if (!kept) continue;
        b.firstVertex = static_cast<uint32_t>(start);
        b.quadCount = kept;
        // Taking out still quads can bring two batches of the same look next to each other; they
        // become one draw call. The vertices must follow on directly, which a gap before points
        // prevents.
        Batch* last = out ? &batches_[out - 1] : nullptr;
        if (last && last->texture == b.texture && last->program == b.program && last->blend == b.blend &&
            last->nearest == b.nearest && last->points == b.points && last->stretch == b.stretch &&
            last->firstVertex + last->quadCount * per == start && last->quadCount + kept <= kMaxQuadsPerDraw) {
            last->quadCount += kept;
        } else {
            batches_[out++] = std::move(b);
        }
    }
    batches_.resize(out);
    vertexCount_ = written;
    const std::vector<Rect>& areas = still_.endFrame(changed);
    int h = windowPixelH_;
    Rect window(0, 0, windowPoints_.width, windowPoints_.height);
    if (layerRows_ > 0)
        for (const Rect& area : areas)
            paintLayer(area, 0, layerRows_);
    // Rows the preview had not reached, or all of them after a reset, are painted at once here.
    // The window must then be redrawn everywhere, so `changed` becomes the whole of it.
    if (layerRows_ < h) {
        paintLayer(window, layerRows_, h);
        changed = window;
        layerRows_ = h;
    }
    // Nothing still: the window's own clear is all the layer would show.
    if (still_.quads().empty()) return false;
    stats_.fromLayer += static_cast<unsigned>(still_.quads().size());
    // The layer hides everything under it: its quad goes first, copied one to one.
    Vertex* v = growVertices(4);
    // Added at the end of the vertices, since room at the front would shift every firstVertex. The
    // order of drawing comes from the batches alone.
    const float w = windowPoints_.width, top = windowPoints_.height;
    v[0] = {0, 0, 0, 0, 255, 255, 255, 255};
    v[1] = {w, 0, 1, 0, 255, 255, 255, 255};
    v[2] = {0, top, 0, 1, 255, 255, 255, 255};
    v[3] = {w, top, 1, 1, 255, 255, 255, 255};
    Batch layer{layerPicture_,
                layerPicture_->glName(),
                textured_.name,
                {BlendFunc::kOne, BlendFunc::kZero},
                static_cast<uint32_t>(vertexCount_ - 4),
                1,
                true,
                false,
                {1, 1},
                true};
    batches_.insert(batches_.begin(), std::move(layer));
    return true;
}

// Loads the projection only if the target changed since this program was last used. GL sizes
// points in pixels, so their scale is pixels a point: 1600 pixels over 800 points gives 2.
void Renderer::useProgram(Program& program) {
    device_.useProgram(program.name);
    if (program.projectionVersion == projectionVersion_) return;
    program.projectionVersion = projectionVersion_;
    Size pts = current_.points;
    if (pts.empty()) pts = {static_cast<float>(current_.pixelWidth), static_cast<float>(current_.pixelHeight)};
    device_.setUniform(program.projection, 2 / pts.width, 2 / pts.height, -1, -1);
    if (program.pointScale >= 0)
        device_.setUniformFloat(program.pointScale, static_cast<float>(current_.pixelWidth) / pts.width);
}

// Batches carry only the GL name, so the uniforms are found through it. Whatever is none of the
// three textured programs is taken as the plain colour one.
Renderer::Program& Renderer::programNamed(unsigned name) {
    for (Program* p : {&textured_, &points_, &rectPoints_})
        if (p->name == name) return *p;
    return colored_;
}

// The order matters: captured corners are read while the vertices are still queued, and a pending
// window clear goes before the quads that belong on top of it. The clear is done even with an
// empty queue, so a target pushed next cannot leave the window uncleared.
void Renderer::flush() {
    if (capture_) resolveCaptures();
    if (previewing_ && !batches_.empty()) previewSplit_ = true;
    if (windowClearPending_ && targetStack_.empty()) {
        // The window frame is split by other drawing: cleared whole now.
        windowClearPending_ = false;
        clearNow(clear_[0], clear_[1], clear_[2], clear_[3], false);
        damage_.forget();
    }
    if (batches_.empty()) return;
    submit(batches_, vertices_.get(), vertexCount_);
    vertexCount_ = 0;
    batches_.clear();
}

// Draws the given batches into the bound target, in order. The lists are arguments so that
// paintLayer() can use its own while the window's queue waits.
void Renderer::submit(const std::vector<Batch>& batches, const Vertex* vertices, size_t vertexCount) {
    device_.streamVertices(vertexBuffer_, vertices, vertexCount * sizeof(Vertex));
    for (const Batch& b : batches) {
        Program& program = programNamed(b.program);
        useProgram(program);
        if (program.stretch >= 0) device_.setUniform(program.stretch, b.stretch.width, b.stretch.height);
        if (b.texture) {
            device_.bindTexture(b.texture);
            // The filter is part of the GL texture and not of the draw call, so its last value is
            // remembered on the owner and GL is told only when it changes. The layer and the
            // window may want different ones for the same texture.
            if (b.owner && b.owner->glNearest() != b.nearest) {
                device_.setNearestFilter(b.texture, b.nearest);
                b.owner->setGlNearest(b.nearest);
            }
        }
        device_.setBlend(b.blend.src, b.blend.dst);
        // Indices start at 0 for each batch and the offset moves them to its vertices. So 16 bits
        // are enough however many vertices the frame has.
        device_.setVertexOffset(b.firstVertex);
        if (b.points) {
            device_.drawPoints(static_cast<int>(b.quadCount));
        } else {
            if (b.quadCount > indexQuads_) growIndices(b.quadCount);
            device_.drawQuads(static_cast<int>(b.quadCount));
        }
        ++stats_.drawCalls;
        stats_.quads += b.quadCount;
        stats_.vertices += b.points ? b.quadCount : b.quadCount * 4;
        if (measureFill_) {
            // The first test matters without a layer: its framebuffer name is then 0, the same as
            // the window's own, and the window's pixels would be counted as the layer's.
            bool layer = layerFramebuffer_.framebuffer && current_.framebuffer == layerFramebuffer_.framebuffer;
            bool window = current_.framebuffer == windowTarget().framebuffer;
            addFill(b, vertices, layer ? stats_.layerPixels : window ? stats_.pixels : stats_.offscreenPixels);
        }
    }
}

// Takes corners and hands the device a corner and a size. The box is remembered for addFill();
// when off it reaches far past any target, and the smaller target size wins there.
void Renderer::setScissor(bool on, int x0, int y0, int x1, int y1) {
    device_.setScissor(on, x0, y0, x1 - x0, y1 - y0);
    scissor_[0] = on ? x0 : 0;
    scissor_[1] = on ? y0 : 0;
    scissor_[2] = on ? x1 : 1 << 30;
    scissor_[3] = on ? y1 : 1 << 30;
}

// Estimates the pixels a batch fills from the boxes around its quads, so a turned quad counts for
// more than it covers, and overlapping quads count each time. A box from -10 to 50 on a target 40
// wide counts 40; one fully outside counts 0. The sum is rounded once for the batch.
void Renderer::addFill(const Batch& b, const Vertex* vertices, uint64_t& into) const {
    auto [sx, sy] = current_.points.empty() ? Point{1, 1} : pixelsPerPoint();
    float left = static_cast<float>(scissor_[0]), bottom = static_cast<float>(scissor_[1]);
    float right = static_cast<float>(std::min(scissor_[2], current_.pixelWidth));
    float top = static_cast<float>(std::min(scissor_[3], current_.pixelHeight));
    auto clip = [](float lo, float hi, float low, float most) {
        return std::max(0.0f, std::min(hi, most) - std::max(lo, low));
    };
    double area = 0;
    for (uint32_t q = 0; q < b.quadCount; ++q) {
        float x0, y0, x1, y1;
        if (b.points) {
            const Vertex& p = vertices[b.firstVertex + q];
            float half = p.u / 2;
            x0 = p.x - half, x1 = p.x + half, y0 = p.y - half, y1 = p.y + half;
        } else {
            const Vertex* v = vertices + b.firstVertex + q * 4;
            x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
            y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        }
        area += static_cast<double>(clip(x0 * sx, x1 * sx, left, right)) * clip(y0 * sy, y1 * sy, bottom, top);
    }
    into += static_cast<uint64_t>(area + 0.5);
}

// The file name is left empty for plain colours and render targets, which have no picture file to
// name.
void Renderer::captureQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) {
    std::string file = texture && !texture->isRenderTarget() ? texture->path() : std::string();
    CapturedQuad quad{file, {}, blend};
    std::copy_n(corners, 4, quad.corners);
    capture_->push_back(quad);
}

// The caller of appendQuads() or appendPoints() writes the vertices after this returns, so only
// places are reserved now, which keeps the capture in drawing order. Both lists may still grow and
// move, hence positions and not pointers.
void Renderer::captureLater(Texture* texture, BlendFunc blend, bool points, uint32_t count, Size shrink) {
    pendingCaptures_.push_back({capture_->size(), vertexCount_, count, points, shrink});
    std::string file = texture->isRenderTarget() ? std::string() : texture->path();
    capture_->resize(capture_->size() + count, CapturedQuad{file, {}, blend});
}

// Fills the reserved places from the queued vertices, so it runs before they are submitted and
// overwritten. While a capture is on, drawWindowFrame() skips composeWithLayer(), which would have
// moved the vertices these positions name.
void Renderer::resolveCaptures() {
    for (const PendingCapture& c : pendingCaptures_) {
        for (uint32_t q = 0; q < c.count; ++q) {
            CapturedQuad& quad = (*capture_)[c.at + q];
            if (c.points) {
                // Points go out as the rectangles they cover.
                const Vertex& p = vertices_[c.firstVertex + q];
                // The side is in u: with 20 and a shrink of 0.5 by 1, w is 5 and h is 10, a
                // rectangle 10 wide and 20 high around the centre.
                float w = p.u / 2 * c.shrink.width, h = p.u / 2 * c.shrink.height;
                const float corner[4][4] = {{-w, -h, 0, 1}, {w, -h, 1, 1}, {-w, h, 0, 0}, {w, h, 1, 0}};
                for (int k = 0; k < 4; ++k)
                    quad.corners[k] = {
                        p.x + corner[k][0], p.y + corner[k][1], corner[k][2], corner[k][3], p.r, p.g, p.b, p.a};
            } else {
                std::copy_n(&vertices_[c.firstVertex + q * 4], 4, quad.corners);
            }
        }
    }
    pendingCaptures_.clear();
}

// Flushes first, so that what is queued shows in the result; in the middle of a window frame this
// splits the frame. The current target is bound again afterwards, because later drawing relies on
// it. Rows come back from the top down, and an empty result means there was nothing to read.
std::vector<uint8_t> Renderer::readTargetPixels(const Target& target) {
    if (!ready_ || target.pixelWidth <= 0 || target.pixelHeight <= 0) return {};
    flush();
    std::vector<uint8_t> pixels(static_cast<size_t>(target.pixelWidth) * target.pixelHeight * 4);
    device_.bindFramebuffer(target.framebuffer);
    device_.readPixels(target.pixelWidth, target.pixelHeight, pixels.data());
    device_.bindFramebuffer(current_.framebuffer);
    flipRows(pixels, target.pixelWidth, target.pixelHeight);
    return pixels;
}

std::vector<uint8_t> Renderer::readPixels() {
    if (!ready_) return {};
    return readTargetPixels(windowTarget());
}

bool Renderer::saveScreenshot(const std::string& path) {
    Image image;
    image.pixels = readPixels();
    if (image.pixels.empty()) {
        Log::tagged("renderer", "no frame to save as %s", path.c_str());
        return false;
    }
    // The same sizes windowTarget() was read with, so they match the number of pixels.
    image.width = frameWidth();
    image.height = frameHeight();
    return image.savePng(path, false);
}

}  // namespace engine

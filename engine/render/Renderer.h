#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/GLDevice.h"
#include "engine/platform/ProgramCache.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/StillLayer.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

class GLContext;

// Draws the scene graph with GL ES 2. Nodes queue quads while they are visited; consecutive quads
// with the same texture, blend and shader go to GL as one draw call.
// Coordinates are points, origin bottom-left; the current target (the window or a render texture)
// maps its size in points onto its pixels.
// Ownership rule: the renderer borrows its context (the host owns it) and owns its GL objects.
class Renderer {
  public:
    using Vertex = engine::Vertex;
    struct FrameStats {
        unsigned drawCalls = 0;
        unsigned quads = 0;       // quads and point sprites
        unsigned vertices = 0;    // four a quad, one a point sprite
        unsigned fromCopies = 0;  // pictures drawn from a copy at their drawn size
        unsigned copiesMade = 0;  // copies of pictures made
        unsigned fromLayer = 0;   // quads of the window drawn through the still layer
        // Pixels the window's quads cover (each clipped to the window, scissor aside) and pixels
        // drawn into the still layer; counted only while measureFill() is on.
        uint64_t pixels = 0;
        uint64_t layerPixels = 0;
        uint64_t offscreenPixels = 0;  // into render textures and copies
    };
    // A quad as it was asked for (before culling, trimming and the blend choices made for speed): its
    // picture's file ("" for plain colour or an offscreen picture), corners as drawQuad takes them,
    // blend. For tools that replay a frame elsewhere.
    struct CapturedQuad {
        std::string texture;
        Vertex corners[4];
        BlendFunc blend;
    };
    // A framebuffer to draw into: its GL name, its size in pixels and the points that span it.
    struct Target {
        unsigned framebuffer = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        Size points;
    };

    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Makes the context current and builds the GL objects; false (logged) when that fails.
    // Call again with the new context after contextLost().
    bool init(GLContext* context);
    // The context is gone: forget every GL object without touching GL. Textures and render
    // textures made before re-create themselves when they are next used.
    void contextLost();
    bool isReady() const { return ready_; }
    // Where compiled shader programs are kept between runs (a folder; empty, the default: nowhere).
    // Set before init(): later runs then load the programs instead of compiling them.
    void setProgramCacheDir(const std::string& dir) { programCache_.setDirectory(dir); }
    // Programs made from kept bytes rather than compiled, since this renderer was made.
    unsigned programsFromCache() const { return programsFromCache_; }
    // Writes the programs compiled since the last call into the cache folder. They wait for this
    // (the director calls it every frame from the second on): a file synced to disk
    // can take longer than the first frame itself.
    void keepCompiledPrograms();
    // The largest texture side GL takes, in pixels; 0 before init().
    int maxTextureSize() const { return maxTextureSize_; }
    // The context generation that GL names must belong to; 0 when not ready.
    uint64_t generation() const { return device_.generation(); }

    // The texture holding the window's frame when it is drawn offscreen; 0 when the window is
    // framebuffer 0 or before the first frame.
    unsigned windowTexture() const { return windowTexture_; }
    // True when the window is drawn offscreen and still holds the last frame drawn, which the
    // host can show again instead of a new one.
    bool keepsLastFrame() const;
    // The next window frame is drawn whole, not only where it differs from the one before.
    void drawNextFrameWhole() { wholeFrame_ = true; }

    // Starts a frame of the window (size in points; empty = the context's pixels) and clears it.
    void beginFrame(Size windowSize);
    // Submits what is queued and presents the frame.
    void endFrame();
    // Colour the window is cleared to at each frame (straight alpha, 0 to 1). Default opaque black.
    void setClearColor(float r, float g, float b, float a);

    // Queues a quad showing `rect` of `texture` (content units, origin top-left of the picture),
    // spanning (0,0)-(rect.size) in node space, placed by `nodeToWorld`; opacity 0-255.
    void drawTexturedQuad(Texture* texture, const Rect& rect, const AffineTransform& nodeToWorld, uint8_t opacity,
                          BlendFunc blend);
    // Queues a quad of plain colour (straight alpha, 0 to 1) over `rect` in node space.
    void drawColorQuad(const Rect& rect, const AffineTransform& nodeToWorld, float r, float g, float b, float a);
    // Queues a quad given by its corners in world points: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend);
    // The most quads appendQuads() takes at once.
    static constexpr uint32_t kMaxQuadsPerCall = 65536 / 4;
    // Room for `count` (at most kMaxQuadsPerCall) quads of one texture and blend, to be filled by
    // the caller as drawQuad takes corners (v already flipped for an offscreen picture): for drawers
    // of many quads at once (particles). Null when the texture has nothing to show. Valid until the
    // renderer is next used.
    Vertex* appendQuads(Texture* texture, BlendFunc blend, uint32_t count);
    // Room for `count` (at most kMaxQuadsPerCall) upright squares of the whole texture drawn as
    // point sprites, one vertex each: x, y the centre in world points, u the side in world points
    // (v unused), colour as for quads. Null when sides from `minSide` to `maxSide` points cannot be
    // drawn so here (use appendQuads then): a target stretched unevenly, an offscreen picture, or
    // sides outside what GL draws. Valid until the renderer is next used.
    // `shrink` (each at most 1) makes every square a rectangle of the same centre: its side times
    // shrink.width across and times shrink.height up, as particles under an uneven scale are.
    Vertex* appendPoints(Texture* texture, BlendFunc blend, uint32_t count, float minSide, float maxSide,
                         Size shrink = {1, 1});
    // Still pictures of the window drawn once into one picture of the frame's size and that drawn
    // instead (on by default); off, every quad is drawn one by one, big still ones from copies.
    void setStillLayer(bool on);
    // What the still layer holds.
    const StillLayer& stillLayer() const { return still_; }
    // A scene starts: its next frame takes every picture as still, so the layer is made with the
    // scene and not in the middle of its play.
    void sceneStarted() { allStillNext_ = true; }
    // Quads queued between these two are not drawn: they are a scene as it will rest (drawn by its
    // transition), and the still layer is made from them a band a frame.
    void beginLayerPreview();
    void endLayerPreview();
    // Counts the pixels drawn (FrameStats::pixels) from now on; for benchmarks.
    void measureFill(bool on) { measureFill_ = on; }
    // Limits which channels drawing (not clearing) writes. All on by default.
    void setColorMask(bool r, bool g, bool b, bool a);

    // Pixel memory held in copies of big pictures at their drawn size.
    size_t copyBytes() const { return copies_.bytes(); }
    // Drops every copy, or those of pictures the last frame did not draw.
    void forgetCopies() { copies_.clear(); }
    void forgetUndrawnCopies() { copies_.forgetUndrawn(); }
    // Draw calls and quads of the last finished frame (including offscreen drawing since the one before).
    const FrameStats& lastFrameStats() const { return lastStats_; }
    // Appends every quad drawn until the next endFrame() to *out (borrowed until then); null stops.
    void captureFrame(std::vector<CapturedQuad>* out) { capture_ = out; }

    // The window frame as drawn so far: RGBA bytes, rows from the top; empty when not ready.
    std::vector<uint8_t> readPixels();
    int frameWidth() const;
    int frameHeight() const;
    // Writes the window frame to a PNG file (RGB); false (logged) on failure.
    bool saveScreenshot(const std::string& path);

    // --- offscreen drawing (render textures) ---
    // Makes sure the texture has GL storage in this context (uploading pixels or, for render
    // targets, transparent storage); false when it has nothing to show.
    bool prepareTexture(Texture* texture);
    // Makes sure `fb` (created at generation `fbGeneration`) is a live framebuffer drawing into
    // `texture`, re-creating both after a context loss; false (logged) when GL refuses.
    bool prepareFramebuffer(Texture* texture, bool depth, GLDevice::Framebuffer& fb, uint64_t& fbGeneration);
    // Draws into a target until the matching popTarget(), which restores the previous one.
    void pushTarget(const Target& target);
    void popTarget();
    // Clears the current target to a colour (straight alpha, 0 to 1; stored premultiplied like
    // everything drawn), on all channels whatever the colour mask.
    void clearTarget(float r, float g, float b, float a, bool depth);
    // Pixels of a target: RGBA bytes, rows from the top.
    std::vector<uint8_t> readTargetPixels(const Target& target);

  private:
    struct Batch {
        // Held until the batch is drawn, so a sprite dropped right after drawing still shows.
        RefPtr<Texture> owner;
        unsigned texture = 0;
        unsigned program = 0;
        BlendFunc blend;
        uint32_t firstVertex = 0;
        uint32_t quadCount = 0;  // quads, or points for a batch of points
        bool nearest = false;    // the texture is sampled with nearest filtering
        bool points = false;     // one vertex a square (point sprites), not four
        Size stretch = {1, 1};   // points: texture coordinates across the square, from its centre
        bool live = false;       // never in the still layer (particles, drawn-into pictures)
    };
    struct Program {
        unsigned name = 0;
        int projection = -1;
        int pointScale = -1;  // points: pixels a world point
        int stretch = -1;     // rectangular points: texture coordinates across the square
        uint64_t projectionVersion = 0;
        bool failed = false;  // GL refused it
    };

    bool createObjects();
    // Builds `program` unless it is built; false (logged) when GL refuses it.
    bool makeProgram(Program& program, const char* vertexSource, const char* fragmentSource);
    // The program's GL name: from the cache when it holds it, else compiled (and kept); 0 on failure.
    unsigned buildProgram(const char* vertexSource, const char* fragmentSource);
    // Makes the index buffer cover at least `quads` quads (doubling, up to the most a draw takes).
    void growIndices(uint32_t quads);
    void destroyObjects();
    // Drops every GL name and queued quad without calling GL.
    void forgetObjects();
    Vertex* appendQuad(Texture* texture, unsigned program, BlendFunc blend, bool nearest = false);
    Vertex* growVertices(size_t count);
    Vertex* appendBatch(Texture* texture, unsigned program, BlendFunc blend, bool nearest, bool points, uint32_t count,
                        Size stretch = {1, 1}, bool live = false);
    // Draws `batches` over `vertices` into the current framebuffer.
    void submit(const std::vector<Batch>& batches, const Vertex* vertices, size_t vertexCount);
    // Sorts the window's queued quads between the still layer and those drawn live, brings the
    // layer up to date and queues it in their place; the area of the window it changed (points).
    bool composeWithLayer(Rect& changed);
    // Makes the still layer's picture (the window's size); false when GL refuses.
    bool prepareLayer();
    // Draws the layer's quads into its picture over `rows` [y0, y1) of pixels (the columns of `area`).
    void paintLayer(const Rect& area, int y0, int y1);
    void takePreview();
    void addFill(const Batch& b, const Vertex* vertices, uint64_t& into) const;
    // Scissor on [x0, x1) x [y0, y1) pixels, or off.
    void setScissor(bool on, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0);
    // The current target's pixels per point across and up (its points must not be empty).
    Point pixelsPerPoint() const;
    bool outsideTarget(const Point (&corners)[4]) const;
    bool drawnOneToOne(const Texture* texture, const Rect& rect, const AffineTransform& t) const;
    bool drawFromCopy(Texture* texture, const Point (&corners)[4], const float (&uv)[4][2], uint8_t opacity,
                      BlendFunc blend);
    RefPtr<Texture> makeCopy(Texture* texture, const ScaledCopies::Key& key, int x, int y, int w, int h,
                             Texture* spare);
    void flush();
    // The end of a window frame: drawn whole, or only where it differs from the frame kept.
    void drawWindowFrame();
    void clearNow(float r, float g, float b, float a, bool depth);
    void captureFullQuad(Texture* texture, const Rect& rect, const AffineTransform& t, uint8_t opacity,
                         BlendFunc blend);
    void captureQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend);
    // Reserves captured quads for vertices filled by the caller; resolved when they are flushed.
    void captureLater(Texture* texture, BlendFunc blend, bool points, uint32_t count, Size shrink = {1, 1});
    void resolveCaptures();
    void applyTarget();
    Target windowTarget() const;
    bool prepareWindow();
    void useProgram(Program& program);
    Program& programNamed(unsigned name);

    GLDevice device_;
    GLContext* context_ = nullptr;
    bool ready_ = false;
    ProgramCache programCache_;
    unsigned programsFromCache_ = 0;
    std::vector<std::pair<std::string, ProgramCache::Binary>> programsToKeep_;  // key, bytes
    Program textured_;
    Program colored_;
    Program points_;
    Program rectPoints_;  // points drawn as rectangles inside their squares
    float minPointSize_ = 1;
    float maxPointSize_ = 1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    uint32_t indexQuads_ = 0;  // quads the index buffer covers
    int maxTextureSize_ = 0;
    // Headless windows are drawn into this offscreen framebuffer.
    unsigned windowTexture_ = 0;
    GLDevice::Framebuffer windowFramebuffer_;
    int windowPixelW_ = 0;
    int windowPixelH_ = 0;
    bool frameKept_ = false;   // the offscreen window holds a finished frame
    bool frameEnded_ = false;  // a frame was finished since this renderer was made
    // The window's clear waits for the end of the frame, which may draw only what changed.
    bool windowClearPending_ = false;
    // Set by work that changes pixels behind the queued quads (a picture made or drawn into): the
    // next window frame is drawn whole.
    bool wholeFrame_ = true;
    FrameDamage damage_;
    std::vector<FrameDamage::Batch> frameBatches_;
    Size windowPoints_;
    Target current_;
    std::vector<Target> targetStack_;
    uint64_t projectionVersion_ = 1;
    bool mask_[4] = {true, true, true, true};
    float clear_[4] = {0, 0, 0, 1};
    // Queued vertices: grown, never cleared element by element, so queuing costs only the writes.
    std::unique_ptr<Vertex[]> vertices_;
    size_t vertexCount_ = 0;
    size_t vertexRoom_ = 0;
    std::vector<Batch> batches_;
    FrameStats stats_;
    FrameStats lastStats_;
    std::vector<CapturedQuad>* capture_ = nullptr;
    ScaledCopies copies_;
    StillLayer still_;
    bool layerOn_ = true;
    bool allStillNext_ = true;
    bool measureFill_ = false;
    int scissor_[4] = {0, 0, 1 << 30, 1 << 30};
    RefPtr<Texture> layerPicture_;
    GLDevice::Framebuffer layerFramebuffer_;
    uint64_t layerFramebufferGeneration_ = 0;
    int layerRows_ = 0;  // rows of the layer's picture drawn for what it holds, from the bottom
    // Room for what a layer holds, kept: repainting it allocates nothing.
    std::vector<Batch> layerBatches_ = std::vector<Batch>(StillLayer::kMostQuads);
    std::vector<Vertex> layerVertices_ = std::vector<Vertex>(StillLayer::kMostQuads * 4);
    // A scene at rest queued by its transition: batches and vertices from these marks on.
    bool previewing_ = false;
    bool previewSplit_ = false;  // drawn out by other drawing: not usable
    size_t previewBatch_ = 0;
    size_t previewVertex_ = 0;
    bool breakBatch_ = false;      // the next quad starts a batch of its own
    bool previewRunning_ = false;  // the frame before made the layer from a transition's scene
    std::vector<StillLayer::Quad> preview_;
    struct PendingCapture {
        size_t at;  // index in *capture_
        size_t firstVertex;
        uint32_t count;
        bool points;
        Size shrink;
    };
    std::vector<PendingCapture> pendingCaptures_;
};

}  // namespace engine

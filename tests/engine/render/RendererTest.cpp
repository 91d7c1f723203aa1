#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLDevice.h"
#include "engine/platform/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

constexpr int kW = 240;
constexpr int kH = 320;
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlack{0, 0, 0, 255};

// gl is declared before scene, so it is built first and destroyed last: the fixture lets go of its
// scene while the renderer still exists.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        Director::shared().mainLoop(1.0f / 60);
    }
    // Pixels in `area` (grown by 3) that are not red inside the rectangle `inside` and black outside it.
    int wrongPixels(const Rect& inside) {
        int wrong = 0;
        // The margin of 3 catches paint that spills over the edge. For the rectangle {40, 55, 20,
        // 10} this visits x 37 to 62 and y 52 to 67, 416 pixels.
        for (int y = static_cast<int>(inside.minY()) - 3; y < inside.maxY() + 3; ++y) {
            for (int x = static_cast<int>(inside.minX()) - 3; x < inside.maxX() + 3; ++x) {
                // A pixel belongs to the rectangle when its centre does. With edges at 40 and 60,
                // pixel 40 (centre 40.5) is in and pixel 60 (centre 60.5) is out, so exactly 20
                // columns should be red and no centre lies on an edge.
                bool in = inside.containsPoint({x + 0.5f, y + 0.5f});
                wrong += !gl.pixel(x, y).near(in ? kRed : kBlack);
            }
        }
        return wrong;
    }

    HeadlessRenderer gl{kW, kH};
    RefPtr<Scene> scene;
};

TEST_F(RendererTest, SpriteCoversThePixelsItsTransformGives) {
    struct Case {
        const char* name;
        Point position;
        Point anchor;
        // Rotation is in degrees, clockwise with y pointing up. Turned by 90 about its corner at
        // (50, 60), the 20-pixel width points down and the 10-pixel height points right, which
        // covers x 50 to 60 and y 40 to 60.
        float scaleX, scaleY, rotation;
        Rect covered;
    };
    // A 20x10 picture.
    const Case cases[] = {
        {"centred", {50, 60}, {0.5f, 0.5f}, 1, 1, 0, {40, 55, 20, 10}},
        {"bottom-left anchor", {50, 60}, {0, 0}, 1, 1, 0, {50, 60, 20, 10}},
        {"top-right anchor", {50, 60}, {1, 1}, 1, 1, 0, {30, 50, 20, 10}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, {80, 85, 40, 30}},
        {"turned a quarter about the centre", {100, 100}, {0.5f, 0.5f}, 1, 1, 90, {95, 90, 10, 20}},
        {"turned a quarter about the corner", {50, 60}, {0, 0}, 1, 1, 90, {50, 40, 10, 20}},
        {"mirrored", {50, 60}, {0, 0}, -1, 1, 0, {30, 60, 20, 10}},
    };
    auto texture = solidTexture(20, 10, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(c.position);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        scene->addChild(sprite);
        gl.draw();
        EXPECT_EQ(wrongPixels(c.covered), 0);
        // Left in the scene, this sprite would put red where the next case expects black.
        scene->removeChild(sprite);
    }
}

TEST_F(RendererTest, OpacityAndBlendingGiveTheExpectedColours) {
    struct Case {
        const char* name;
        Pixel picture;  // straight alpha
        uint8_t opacity;
        BlendFunc blend;
        Pixel expected;  // over an opaque blue window
    };
    const BlendFunc premultiplied = BlendFunc::premultiplied();
    // In "both", the alphas multiply: 128/255 of 128/255 is about 0.25, giving red 64 and leaving
    // blue 191. In the last case the texture already holds red 128, and the blend multiplies it by
    // alpha once more, giving 64. The same factors apply to alpha: 64 from the picture plus 127
    // from the window is 191, so the result is no longer opaque.
    const Case cases[] = {
        {"opaque", {255, 0, 0, 255}, 255, premultiplied, {255, 0, 0, 255}},
        {"half opacity", {255, 0, 0, 255}, 128, premultiplied, {128, 0, 127, 255}},
        {"half-transparent picture", {255, 0, 0, 128}, 255, premultiplied, {128, 0, 127, 255}},
        {"both", {255, 0, 0, 128}, 128, premultiplied, {64, 0, 191, 255}},
        {"adding light", {0, 255, 0, 255}, 128, {BlendFunc::kOne, BlendFunc::kOne}, {0, 128, 255, 255}},
        {"straight-alpha blend on a premultiplied picture",
         {255, 0, 0, 128},
         255,
         {BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha},
         {64, 0, 127, 191}},
    };
    gl.renderer().setClearColor(0, 0, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::createWithTexture(solidTexture(8, 8, c.picture));
        sprite->setPosition(20, 20);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        scene->addChild(sprite);
        gl.draw();
        EXPECT_TRUE(gl.pixel(20, 20).near(c.expected)) << gl.pixel(20, 20) << " wanted " << c.expected;
        EXPECT_TRUE(gl.pixel(2, 2).near({0, 0, 255, 255})) << "background";
        scene->removeChild(sprite);
    }
}

// A picture with detail in every pixel, premultiplied; with `opaque` false its alpha varies too.
RefPtr<Texture> patternTexture(int w, int h, bool opaque) {
    // Widened before multiplying, so the byte count is worked out in size_t and not in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Translucent alpha runs from 64 to 255, so no pixel vanishes and every colour still
            // leaves a trace after premultiplying.
            int a = opaque ? 255 : 64 + (x * 7 + y * 3) % 192;
            const int c[3] = {(x * 37) % 256, (y * 53) % 256, ((x ^ y) * 29) % 256};
            // Rounding down keeps each colour at or below its alpha, as premultiplied pixels must
            // be. At x 1, y 0 alpha is 71 and red is 37, stored as 37 * 71 / 255 = 10.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(c[k] * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return Texture::createWithPixels(w, h, std::move(px));
}

TEST_F(RendererTest, BigPicturesShownScaledAndStillAreDrawnFromACopyWithTheSamePixels) {
    struct Case {
        const char* name;
        bool opaque;
        Point position;  // bottom-left corner
        float scaleX, scaleY;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"opaque, on whole pixels", true, {10, 20}, 1.5f, 2, 255},
        {"translucent, between pixels, faded", false, {10.3f, 20.6f}, 1.6875f, 1.3f, 200},
        {"partly off the window", false, {-40.5f, 150.25f}, 2.25f, 1.75f, 255},
    };
    // Copies serve a renderer that draws every quad one by one.
    gl.renderer().setStillLayer(false);
    gl.renderer().setClearColor(0.2f, 0.4f, 0.6f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::createWithTexture(patternTexture(120, 90, c.opaque));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.position.x, c.position.y);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        // Drawn as it is until it has stayed in place for a while.
        auto settle = [&](const char* what) {
            for (uint64_t n = 0; n < ScaledCopies::kSettleFrames; ++n) {
                gl.draw();
                EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 0u) << what << ", frame " << n;
            }
        };
        settle("not yet known to stay");
        auto frame = [&] { return gl.pixels(); };
        auto differing = [&](const std::vector<Pixel>& want) {
            int n = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    n += !gl.pixel(x, y).near(want[static_cast<size_t>(y) * kW + x], 1);
            return n;
        };
        std::vector<Pixel> direct = frame();
        for (int n = 1; n <= 2; ++n) {
            gl.draw();
            EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 1u) << "frame " << n;
            EXPECT_EQ(differing(direct), 0) << "frame " << n;
        }
        EXPECT_GT(gl.renderer().copyBytes(), 0u);
        // Moved, it is drawn as it is until it stays again; gone, its copy goes too.
        sprite->setPosition(c.position.x + 0.1f, c.position.y + 0.1f);
        settle("moved");
        std::vector<Pixel> moved = frame();
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 1u) << "staying again";
        EXPECT_EQ(differing(moved), 0) << "staying again";
        // Hidden for a moment it keeps its copy; gone for good, the copy goes too.
        sprite->setVisible(false);
        gl.draw();
        sprite->setVisible(true);
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 1u) << "back after a frame";
        scene->removeChild(sprite);
        for (uint64_t frame = 0; frame < ScaledCopies::kKeepFrames; ++frame)
            gl.draw();
        EXPECT_EQ(gl.renderer().copyBytes(), 0u) << "not drawn any more";
    }
}

// A big picture drawn from its copy gives up its own storage; whatever takes the copy away brings
// the picture back from its file, drawn exactly as it was before it had a copy.
TEST_F(RendererTest, AnOriginalGivenUpBehindItsCopyComesBackWhenTheCopyCannotServe) {
    gl.renderer().setStillLayer(false);              // copies are the one-by-one path's
    auto sprite = Sprite::create("Bath/sc_bg.png");  // 640x960 pixels of the real art
    Texture* original = sprite->texture();
    ASSERT_EQ(original->pixelWidth(), 640);
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    struct Pose {
        Point at;
        float scale;
    };
    const Pose still{{10, 20}, 0.3f}, moved{{11, 20}, 0.3f}, resized{{10, 20}, 0.32f};
    auto place = [&](const Pose& p) {
        sprite->setPosition(p.at.x, p.at.y);
        sprite->setScale(p.scale);
    };
    auto frame = [&] { return gl.pixels(); };
    // Each pose as the picture itself draws it, before there is any copy.
    auto look = [&](const Pose& p) {
        place(p);
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 0u);
        return frame();
    };
    const std::vector<Pixel> stillLook = look(still), movedLook = look(moved), resizedLook = look(resized);

    struct Case {
        const char* name;
        std::function<void()> takeTheCopyAway;
        const std::vector<Pixel>& expected;
    };
    const Case cases[] = {
        {"moved", [&] { place(moved); }, movedLook},
        {"drawn at another size", [&] { place(resized); }, resizedLook},
        {"its copy dropped while it was hidden",
         [&] {
             sprite->setVisible(false);
             for (uint64_t n = 0; n < ScaledCopies::kKeepFrames; ++n)
                 gl.draw();
             sprite->setVisible(true);
         },
         stillLook},
        {"the context lost", [&] { ASSERT_NO_FATAL_FAILURE(gl.loseContext()); }, stillLook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(still);
        for (uint64_t n = 0; n <= ScaledCopies::kSettleFrames; ++n)
            gl.draw();
        ASSERT_EQ(gl.renderer().lastFrameStats().fromCopies, 1u);
        EXPECT_EQ(original->storageBytes(), 0u) << "neither GL storage nor pixels behind the copy";
        c.takeTheCopyAway();
        ASSERT_TRUE(gl.ok());
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 0u);
        EXPECT_GT(original->storageBytes(), 0u) << "loaded again";
        EXPECT_TRUE(frame() == c.expected) << "drawn as before it had a copy";
    }
}

TEST_F(RendererTest, PicturesThatMoveOrAreSmallGetNoCopy) {
    gl.renderer().setStillLayer(false);
    auto moving = Sprite::createWithTexture(patternTexture(120, 90, false));
    moving->setScale(1.5f);
    auto small = Sprite::createWithTexture(patternTexture(40, 30, false));
    small->setScale(1.5f);
    small->setPosition(60, 260);
    scene->addChild(moving);
    scene->addChild(small);
    for (uint64_t frame = 0; frame < 2 * ScaledCopies::kSettleFrames; ++frame) {
        // Still for a moment every few frames, as a button between the beats of its pulse.
        moving->setPosition(100 + static_cast<float>(frame / 3) * 0.5f, 120);
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().fromCopies, 0u) << "frame " << frame;
    }
    EXPECT_EQ(gl.renderer().copyBytes(), 0u);
}

// Transparent borders are left out of the quad, but a scaled picture's filtered fringe reaches a
// pixel past its last visible one on every side: trimmed, it must draw exactly as untrimmed.
TEST_F(RendererTest, APictureWithClearBordersDrawsAsIfNothingWereTrimmed) {
    constexpr int kSide = 12;
    auto picture = [](bool cornersShow) {
        std::vector<uint8_t> px(kSide * kSide * 4, 0);
        for (int y = 5; y <= 8; ++y) {
            for (int x = 3; x <= 6; ++x)
                std::fill_n(&px[(static_cast<size_t>(y) * kSide + x) * 4], 4, 255);
        }
        // A faint pixel in each corner makes the whole picture count as visible.
        if (cornersShow) {
            for (int at : {0, kSide - 1, kSide * (kSide - 1), kSide * kSide - 1})
                std::fill_n(&px[static_cast<size_t>(at) * 4], 4, 1);
        }
        return Texture::createWithPixels(kSide, kSide, std::move(px));
    };
    auto trimmed = picture(false);
    auto whole = picture(true);
    ASSERT_LT(trimmed->visibleRect().size.width, kSide) << "the clear borders are trimmed";
    ASSERT_EQ(whole->visibleRect().size.width, kSide);
    std::vector<std::vector<Pixel>> frames;
    for (Texture* t : {trimmed.get(), whole.get()}) {
        auto sprite = Sprite::createWithTexture(t);
        sprite->setPosition(100.3f, 150.6f);
        sprite->setScale(7);
        scene->addChild(sprite);
        gl.draw();
        frames.emplace_back();
        for (int y = 100; y < 200; ++y) {
            for (int x = 50; x < 150; ++x)
                frames.back().push_back(gl.pixel(x, y));
        }
        scene->removeChild(sprite);
    }
    int differing = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
        differing += !frames[0][i].near(frames[1][i], 2);
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureAndBlendShareADrawCall) {
    struct Case {
        std::string pattern;  // A, B: two textures; a: texture A with another blend
        unsigned drawCalls;
    };
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const Case cases[] = {
        {repeat("A", 100), 1},
        {repeat("AB", 50), 100},
        {repeat("AAAAABBBBB", 10), 20},
        {repeat("AAAAAaaaaa", 10), 20},
    };
    // The window's own batching: no still layer to take the quads.
    gl.renderer().setStillLayer(false);
    auto a = solidTexture(4, 4, kRed), b = solidTexture(4, 4, {0, 255, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 10));
        scene->removeAllChildren();
        for (size_t i = 0; i < c.pattern.size(); ++i) {
            auto sprite = Sprite::createWithTexture(c.pattern[i] == 'B' ? b : a);
            sprite->setPosition(static_cast<float>(i % 20) * 10 + 5, static_cast<float>(i / 20) * 10 + 5);
            if (c.pattern[i] == 'a') sprite->setBlendFunc({BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha});
            scene->addChild(sprite);
        }
        gl.draw();
        EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(gl.renderer().lastFrameStats().quads, c.pattern.size());
    }
}

// One draw may hold far more quads than a screen usually shows (the index buffer grows for it).
TEST_F(RendererTest, ABatchOfThousandsOfQuadsDrawsEveryOne) {
    gl.renderer().setStillLayer(false);
    auto red = solidTexture(2, 2, kRed);
    constexpr int kQuads = 3000, kPerRow = kW / 2;
    for (int i = 0; i < kQuads; ++i) {
        auto sprite = Sprite::createWithTexture(red);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(static_cast<float>(i % kPerRow * 2), static_cast<float>(i / kPerRow * 2));
        scene->addChild(sprite);
    }
    gl.draw();
    EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(gl.renderer().lastFrameStats().quads, static_cast<unsigned>(kQuads));
    int unpainted = 0;
    for (int i = 0; i < kQuads; ++i)
        unpainted += !(gl.pixel(i % kPerRow * 2, i / kPerRow * 2) == kRed);
    EXPECT_EQ(unpainted, 0);
    EXPECT_EQ(gl.pixel(kW / 2, kQuads / kPerRow * 2 + 4), kBlack) << "and nothing beyond them";
}

TEST_F(RendererTest, WindowPointsSpanTheWholeFramebuffer) {
    // A window of half the pixels in points: one point is two pixels.
    Renderer& r = gl.renderer();
    // The frame is 120x160 points on 240x320 pixels. The quad of 60x80 points must therefore end
    // at pixel (120, 160), and the checks stand on either side of that corner.
    r.beginFrame({kW / 2.0f, kH / 2.0f});
    r.drawColorQuad(Rect(0, 0, kW / 4.0f, kH / 4.0f), AffineTransform::identity(), 1, 0, 0, 1);
    r.endFrame();
    // This test skips gl.draw(), so it has to fetch the finished frame itself before gl.pixel()
    // can tell anything about it.
    gl.readFrame();
    EXPECT_EQ(gl.pixel(kW / 2 - 1, kH / 2 - 1), kRed);
    EXPECT_EQ(gl.pixel(kW / 2, kH / 2 - 1), kBlack);
    EXPECT_EQ(gl.pixel(kW / 2 - 1, kH / 2), kBlack);
}

TEST_F(RendererTest, TexturesDrawAgainAfterTheContextIsLost) {
    // The folder has to last to the end of the test, because the second texture is read from its
    // file again after the context is lost.
    testing_support::TempDir dir("renderer");
    Image image;
    image.width = image.height = 4;
    // Starts as opaque white; the loop then clears green and blue, which leaves opaque red.
    image.pixels.assign(4 * 4 * 4, 255);
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        image.pixels[i + 1] = image.pixels[i + 2] = 0;
    std::string file = dir.dir() + "red.png";
    ASSERT_TRUE(image.savePng(file, true));

    struct Case {
        const char* name;
        RefPtr<Texture> texture;
        bool keepsPixels;
    };
    const Case cases[] = {
        {"made in memory", solidTexture(4, 4, kRed), true},
        {"read from a file", Texture::createWithFile(file), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::createWithTexture(c.texture);
        sprite->setPosition(30, 30);
        scene->addChild(sprite);
        gl.draw();
        EXPECT_EQ(gl.pixel(30, 30), kRed);
        EXPECT_EQ(c.texture->pixels().empty(), !c.keepsPixels) << "a file can be read again, so its copy goes";

        // The pixels the first draw uploaded are gone now. One texture has to come back from the
        // bytes it kept, the other from its file.
        gl.loseContext();
        ASSERT_TRUE(gl.ok());
        gl.draw();
        EXPECT_EQ(gl.pixel(30, 30), kRed);
        scene->removeChild(sprite);
    }
}

// Kept programs are taken on later starts (here: after a context loss, which builds them again),
// and a kept file that GL will not take is only a miss: compiled, drawn the same, kept again.
TEST_F(RendererTest, CompiledProgramsAreKeptAndTakenAgainWhateverTheirFilesHold) {
    testing_support::TempDir dir("programs");
    Renderer& renderer = gl.renderer();
    renderer.setProgramCacheDir(dir.dir());
    auto sprite = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    sprite->setPosition(30, 30);
    scene->addChild(sprite);
    // Draws after a fresh start; true when its program came from a kept file.
    auto start = [&] {
        unsigned before = renderer.programsFromCache();
        gl.loseContext();
        EXPECT_TRUE(gl.ok());
        gl.draw();
        EXPECT_EQ(gl.pixel(30, 30), kRed);
        // What the director does every frame from the second on.
        renderer.keepCompiledPrograms();
        return renderer.programsFromCache() > before;
    };
    EXPECT_FALSE(start()) << "nothing kept yet";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u) << "the one program the frame drew with";
    EXPECT_TRUE(start());

    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
    };
    const Case cases[] = {
        {"bytes changed", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
        {"another format", [](std::string& b) { b[8] ^= 1; }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"not a program at all", [](std::string& b) { b.assign(b.size(), 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        {
            std::ifstream in(files[0], std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(bytes);
        std::ofstream(files[0], std::ios::binary) << bytes;
        EXPECT_FALSE(start());
        EXPECT_TRUE(start()) << "the file was written again";
    }
}

TEST_F(RendererTest, ScreenshotIsAnRgbPictureOfTheFrame) {
    testing_support::TempDir dir("screenshot");
    auto sprite = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);  // the bottom-left corner
    gl.draw();
    std::string file = dir.dir() + "shot.png";
    ASSERT_TRUE(gl.renderer().saveScreenshot(file));

    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kW);
    EXPECT_EQ(shot->h, kH);
    EXPECT_EQ(shot->format->BytesPerPixel, 3);
    auto at = [&](int x, int rowFromTop) {
        // Steps by the surface's pitch, since a row may be longer than its 240 * 3 bytes of
        // pixels.
        const auto* p = static_cast<const uint8_t*>(shot->pixels) + rowFromTop * shot->pitch + x * 3;
        return Pixel{p[0], p[1], p[2], 255};
    };
    // Picture files start at the top row and GL at the bottom one, so the sprite in the
    // bottom-left corner must appear in the last row. A picture saved upside down would fail both
    // checks.
    EXPECT_EQ(at(0, kH - 1), kRed);
    EXPECT_EQ(at(0, 0), kBlack);
    SDL_FreeSurface(shot);
}

}  // namespace

// What textures and render textures make in GL is freed when they go, so a long session keeps a
// steady count (the soak run watches the same figure).
TEST_F(RendererTest, GLObjectsMadeForPicturesAreFreedWithThem) {
    // The still layer holds what it shows until the next frame (and a picture of its own).
    gl.renderer().setStillLayer(false);
    long before = GLDevice::liveObjects();
    EXPECT_GT(before, 0) << "the renderer's own program and buffers";
    {
        RefPtr<Sprite> picture = Sprite::createWithTexture(solidTexture(8, 8, kRed));
        scene->addChild(picture);
        Director::shared().mainLoop(1.0f / 60);  // drawn, so uploaded
        picture->removeFromParent();
        RefPtr<RenderTexture> canvas = RenderTexture::create(64, 64, true);
        ASSERT_TRUE(canvas);
        canvas->begin();
        canvas->end();
        EXPECT_GE(GLDevice::liveObjects(), before + 4)
            << "a texture, and a render texture's texture, framebuffer, depth";
    }
    EXPECT_EQ(GLDevice::liveObjects(), before);
}

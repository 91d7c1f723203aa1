#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenChange.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"
#include "support/LogCapture.h"
#include "support/RealPicture.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::Pixel;

namespace {

namespace fs = std::filesystem;

using testing_support::kRealPicture;
using testing_support::LogCapture;

// A resource root and a high-detail root of their own, and a size table the game would give.
class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::setResourceRoot(normal.dir());
        FileUtils::setHdResourceRoot(hd.dir());
        useSizes();
    }
    void TearDown() override {
        // The size callback points at this fixture, and the cache outlives it, so the callback
        // must not stay behind.
        cache.reset();
        FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
        FileUtils::setHdResourceRoot(SUDSY_TEST_RESOURCES_HD);
    }
    // A fresh cache with the sizes below.
    void useSizes() {
        cache.reset();
        cache.setPlaceholderSizes([this](const std::string& file, int scale) {
            auto it = sizes.find(file);
            // The zero size means that the game knows no such picture, and the texture then comes
            // out empty instead of as a placeholder.
            if (it == sizes.end()) return TextureCache::PixelSize{};
            return TextureCache::PixelSize{it->second.width * scale, it->second.height * scale};
        });
    }
    // Puts a mangled copy of the real picture into the normal root.
    void write(const std::string& name, const std::string& how) {
        // copy_file throws when the target exists, so a test can write each name once. A value of
        // `how` other than "half" and "random" leaves the copy whole.
        fs::path path = normal.path() / name;
        fs::copy_file(kRealPicture, path);
        auto size = static_cast<size_t>(fs::file_size(path));
        // The start of the file survives, so it is still recognised as a PNG and fails only in
        // decoding. The random bytes below fail earlier, as no known kind of picture.
        if (how == "half") fs::resize_file(path, size / 2);
        if (how == "random") {
            // The fixed seed gives the same bytes on every run.
            std::mt19937 random(7);
            std::string bytes(size, '\0');
            for (char& b : bytes)
                b = static_cast<char>(random());
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }

    testing_support::TempDir normal{"cache"};
    testing_support::TempDir hd{"cache-hd"};
    // Each size is different, so a texture shows which entry it came from. good.png is really
    // 90x90; its false 10x10 would give away a placeholder drawn in its place.
    std::map<std::string, TextureCache::PixelSize> sizes = {
        {"missing.png", {30, 20}}, {"half.png", {31, 21}}, {"random.png", {32, 22}},
        {"large.png", {90, 90}},   {"good.png", {10, 10}},
    };
    TextureCache& cache = TextureCache::shared();
};

TEST_F(TextureCacheTest, APictureThatCannotBeLoadedDrawsAsAPlaceholderOfItsSizeLoggedOnce) {
    write("half.png", "half");
    write("random.png", "random");
    write("large.png", "whole");
    write("good.png", "whole");
    struct Case {
        const char* file;
        int maxSide;  // 0: the default limit
        int width;    // pixel size of the texture; 0 for an empty one
        int height;
        const char* log;  // found in the one log line; null: no line
    };
    // large.png is a whole picture that fails only because its 90 pixels pass the limit of 64.
    const Case cases[] = {
        {"missing.png", 0, 30, 20, "no such file; drawn as a 30x20 placeholder"},
        {"half.png", 0, 31, 21, "cannot decode"},
        {"random.png", 0, 32, 22, "not a PNG or JPEG"},
        {"large.png", 64, 90, 90, "90x90 pixels"},
        {"unknown.png", 0, 0, 0, "no such file; not a known picture, so it shows nothing"},
        {"good.png", 0, 90, 90, nullptr},  // a picture that loads keeps its own size
    };
    // Decoded ahead or not, a file fails alike and says so alike.
    for (bool prefetched : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (prefetched ? ", prefetched" : ""));
            // The reset also makes the cache forget which pictures it has logged, so each case can
            // expect its one line again.
            useSizes();
            cache.setMaxPictureSide(c.maxSide);
            // Runs before the log is captured, so the one line expected below has to come from
            // addImage and not from decoding ahead.
            if (prefetched) cache.prefetch({c.file}, false);
            LogCapture log;
            RefPtr<Texture> texture = cache.addImage(c.file);
            // Only a picture that was decoded well counts as taken; a failed one is handled by
            // addImage as if it had not been prefetched.
            EXPECT_EQ(cache.prefetchedTaken(), prefetched && !c.log ? 1u : 0u);
            EXPECT_EQ(cache.addImage(c.file).get(), texture.get()) << "asked again, the same texture, no new log line";
            cache.removeAllTextures();
            texture = cache.addImage(c.file);  // as a screen that empties the cache does: still no new line
            EXPECT_EQ(texture->pixelWidth(), c.width);
            EXPECT_EQ(texture->pixelHeight(), c.height);
            if (!c.log) {
                // The message is built only when the check fails, so lines[0] is not touched while
                // the list is empty.
                EXPECT_TRUE(log.lines.empty()) << log.lines[0];
                continue;
            }
            ASSERT_EQ(log.lines.size(), 1u);
            // rfind with position 0 looks only at the start of the line, so this asks whether the
            // line begins with the prefix.
            EXPECT_EQ(log.lines[0].rfind(std::string("[texture] picture ") + c.file + ": ", 0), 0u) << log.lines[0];
            EXPECT_NE(log.lines[0].find(c.log), std::string::npos) << log.lines[0];
        }
}

// A host that never draws (the director told so) has its art decoded when first drawn: nothing
// decoded before, the same pixels after; a file damaged past its header found then, drawn as a
// placeholder of its size and logged once. Other files (a saved photo) are still read at once.
TEST_F(TextureCacheTest, ArtDecodedWhenFirstDrawnIsTheSameAndADamagedFileIsFoundThen) {
    write("good.png", "whole");
    write("half.png", "half");
    Director::shared().setDrawEveryNthFrame(0);
    EXPECT_TRUE(cache.decodesWhenDrawn());
    LogCapture log;
    RefPtr<Texture> good = cache.addImage("good.png");
    RefPtr<Texture> eager = Texture::createWithFile((normal.path() / "good.png").string());
    EXPECT_EQ(good->pixelWidth(), 90);
    EXPECT_EQ(good->pixelHeight(), 90);
    EXPECT_EQ(good->storageBytes(), 0u) << "decoded before it was drawn";
    EXPECT_EQ(good->isOpaque(), eager->isOpaque());
    EXPECT_EQ(good->visibleRect(), eager->visibleRect());
    EXPECT_EQ(good->pixelsForUpload(), eager->pixels());

    RefPtr<Texture> half = cache.addImage("half.png");
    EXPECT_EQ(half->pixelWidth(), 90) << "the size its header gives";
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    for (int look = 0; look < 2; ++look) {
        EXPECT_EQ(half->pixelsForUpload().size(), 90u * 90 * 4) << "drawn as a placeholder";
        cache.removeAllTextures();  // a screen that empties the cache asks again: no new line
        half = cache.addImage("half.png");
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("[texture] picture half.png: cannot decode it", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("drawn as a 90x90 placeholder"), std::string::npos) << log.lines[0];

    EXPECT_TRUE(cache.addImage((normal.path() / "half.png").string())->empty()) << "a saved file, read at once";
    Director::shared().setDrawEveryNthFrame(1);
    EXPECT_FALSE(cache.decodesWhenDrawn());
    cache.removeAllTextures();
    EXPECT_GT(cache.addImage("good.png")->storageBytes(), 0u) << "decoded at once again";
}

TEST_F(TextureCacheTest, PrefetchedPicturesAreTheSameAsTheirFilesAndFollowTheHighDetailChoice) {
    write("translucent.png", "whole");
    Image opaque;
    opaque.width = 6;
    opaque.height = 4;
    for (int i = 0; i < 6 * 4; ++i)
        opaque.pixels.insert(opaque.pixels.end(), {static_cast<uint8_t>(i * 10), 80, 200, 255});
    ASSERT_TRUE(opaque.savePng((normal.path() / "opaque.png").string(), false));
    ASSERT_TRUE(opaque.savePng((normal.path() / "twin.png").string(), false));
    // The pixels are doubled along with the width, 48 of them for 12x4. The two files called
    // twin.png then differ in width, which tells which root was read.
    opaque.width = 12;
    opaque.pixels.insert(opaque.pixels.end(), opaque.pixels.begin(), opaque.pixels.end());
    ASSERT_TRUE(opaque.savePng((hd.path() / "twin.png").string(), false));

    for (bool highDetail : {false, true}) {
        SCOPED_TRACE(highDetail ? "high detail" : "normal detail");
        useSizes();
        cache.setPreferHighDetail(highDetail);
        // Read straight from the files first, then decoded ahead.
        std::map<std::string, RefPtr<Texture>> direct;
        for (const char* file : {"translucent.png", "opaque.png", "twin.png"})
            direct[file] = cache.addImage(file);
        // The map keeps the direct textures alive for comparing, while the emptied cache has to
        // make new ones from the prefetched pixels.
        cache.removeAllTextures();
        // unused.png does not exist and opaque.png is listed twice. Three entries are taken below
        // and the spare opaque.png is left to drop; the missing file adds to neither count.
        cache.prefetch({"translucent.png", "opaque.png", "twin.png", "unused.png", "opaque.png"}, highDetail);
        for (const auto& [file, expected] : direct) {
            SCOPED_TRACE(file);
            RefPtr<Texture> texture = cache.addImage(file);
            EXPECT_EQ(texture->pixels(), expected->pixels()) << "premultiplied alike";
            EXPECT_EQ(texture->pixelWidth(), expected->pixelWidth());
            EXPECT_EQ(texture->contentScale(), expected->contentScale());
            EXPECT_EQ(texture->isOpaque(), expected->isOpaque());
            EXPECT_EQ(texture->visibleRect(), expected->visibleRect());
        }
        EXPECT_EQ(cache.prefetchedTaken(), 3u);
        EXPECT_EQ(direct["twin.png"]->pixelWidth(), highDetail ? 12 : 6);
        EXPECT_TRUE(direct["opaque.png"]->isOpaque());
        EXPECT_FALSE(direct["translucent.png"]->isOpaque());
        EXPECT_EQ(cache.dropPrefetched(), 1u) << "the second opaque.png, asked for by nobody";
    }
}

TEST_F(TextureCacheTest, OnTallWindowsThePlaceholderHasTheHighDetailSizeAndTheSameContentSize) {
    cache.setPreferHighDetail(true);
    RefPtr<Texture> texture = cache.addImage("missing.png");
    // The table says 30x20, the callback doubles it for the high-detail scale, and the content
    // size divides it again, so the layout stays the same.
    EXPECT_EQ(texture->pixelWidth(), 60);
    EXPECT_EQ(texture->pixelHeight(), 40);
    EXPECT_EQ(texture->contentSize(), Size(30, 20));

    // A broken 2x file with a good normal one: the normal picture, and a line that says so.
    write("good.png", "whole");
    std::ofstream(hd.path() / "good.png") << "not a picture";
    // Captured only from here on, so the line about missing.png is not counted.
    LogCapture log;
    texture = cache.addImage("good.png");
    EXPECT_EQ(texture->pixelWidth(), 90);
    EXPECT_EQ(texture->contentScale(), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "[texture] picture good.png: its hd file: not a PNG or JPEG picture; the normal one is drawn");
}

TEST_F(TextureCacheTest, APlaceholderIsASoftPremultipliedPatternThatDrawsAgainAfterTheContextIsLost) {
    testing_support::HeadlessRenderer gl(120, 80);  // resets the director and so the cache
    ASSERT_TRUE(gl.ok());
    EXPECT_EQ(cache.maxPictureSide(), gl.renderer().maxTextureSize()) << "the director passes the GL limit down";
    EXPECT_GE(cache.maxPictureSide(), 1024);
    // The limit is read before useSizes resets the cache and is then set again, so the test goes
    // on with the one that came from GL.
    int limit = cache.maxPictureSide();
    useSizes();
    cache.setMaxPictureSide(limit);

    // The callback looks into this map at each call, so a change made after useSizes still counts.
    sizes["missing.png"] = {100, 60};
    RefPtr<Texture> texture = cache.addImage("missing.png");
    const std::vector<uint8_t>& p = texture->pixels();
    ASSERT_EQ(p.size(), 100u * 60 * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < p.size(); i += 4) {
        ASSERT_GT(p[i + 3], 0) << "no hole at pixel " << i / 4;
        ASSERT_TRUE(p[i] <= p[i + 3] && p[i + 1] <= p[i + 3] && p[i + 2] <= p[i + 3]) << "premultiplied";
        // Packs the four channels into one number for the set. Alpha is widened to unsigned first,
        // as 128 or more shifted by 24 does not fit a signed int.
        colours.insert(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24);
    }
    EXPECT_GE(colours.size(), 3u) << "a pattern with a border, not a flat fill";

    RefPtr<Scene> scene = Scene::create();
    Director::shared().runWithScene(scene);
    Director::shared().mainLoop(1.0f / 60);
    auto sprite = Sprite::create("missing.png");
    sprite->setPosition(60, 40);
    scene->addChild(sprite);
    // The context is lost at the end of each round, so the second round draws with textures that
    // had to be uploaded again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first context" : "after the context was lost");
        gl.draw();
        Pixel centre = gl.pixel(60, 40);
        // The sum must pass 450, an average of 150 for each channel.
        EXPECT_GT(centre.r + centre.g + centre.b, 3 * 150) << centre << ": light, over the black window";
        // A picture of 100x60 centred on (60, 40) covers x 10 to 110 and y 10 to 70, so this pixel
        // lies outside it.
        EXPECT_TRUE(gl.pixel(5, 5).near({0, 0, 0, 255})) << "the placeholder keeps to its size";
        gl.loseContext();
        ASSERT_TRUE(gl.ok());
    }
}

}  // namespace

namespace {

// Memory follows the screen: real pictures of the built art on a real renderer, screens changed
// by the director as the game changes them.
class TextureCacheScreensTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()); }
    // A screen of pictures, each at its own place.
    static RefPtr<Scene> screen(const std::vector<std::string>& files) {
        RefPtr<Scene> scene = Scene::create();
        float x = 10;
        for (const std::string& file : files) {
            auto sprite = Sprite::create(file);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(x, 20);
            sprite->setScale(0.5f);
            scene->addChild(sprite);
            x += 60;
        }
        return scene;
    }
    // Runs frames (each drawn) until the director shows `scene` itself, and one frame more.
    void runUntil(Scene* scene) {
        for (int i = 0; i < 120 && Director::shared().runningScene() != scene; ++i)
            frame();
        ASSERT_EQ(Director::shared().runningScene(), scene);
        frame();
    }
    void frame() {
        ScreenChange::mark();
        Director::shared().mainLoop(1.0f / 60);
    }
    std::vector<Pixel> pixels() {
        gl.readFrame();
        return gl.pixels();
    }

    static constexpr int kW = 320;
    static constexpr int kH = 200;
    testing_support::HeadlessRenderer gl{kW, kH};
    TextureCache& cache = TextureCache::shared();
};

TEST_F(TextureCacheScreensTest, ASceneChangeLetsGoOfWhatNoScreenUsesAndKeepsWhatTheNextAndThePrefetchedUse) {
    const std::string onlyFirst = "Bath/sc_bg.png", shared = "Bath/towel.png", onlySecond = "Bath/shampoo.png",
                      prefetched = "Bath/hand.png", covered = "Bath/table.png";
    RefPtr<Scene> first = screen({onlyFirst, shared});
    Director::shared().runWithScene(first.get());
    runUntil(first);
    std::vector<Pixel> firstLook = pixels();

    // The screen after the next one decodes ahead; the next comes in by a transition.
    cache.prefetch({prefetched}, false);
    RefPtr<Scene> second = screen({shared, onlySecond});
    Director::shared().replaceScene(TransitionMoveInR::create(0.25, second.get()).get());
    first = nullptr;
    frame();
    for (const std::string& file : {onlyFirst, shared, onlySecond})
        EXPECT_TRUE(cache.holds(file)) << file << ": both screens show while the transition runs";
    runUntil(second.get());
    EXPECT_FALSE(cache.holds(onlyFirst)) << "no screen shows it any more";
    EXPECT_TRUE(cache.holds(shared));
    EXPECT_TRUE(cache.holds(onlySecond));
    EXPECT_GT(cache.addImage(shared)->storageBytes(), 0u) << "drawn by the running screen";
    std::vector<Pixel> secondLook = pixels();

    // A screen pushed over it: the covered one's pictures stay (its nodes hold them) but give up
    // their storage after the new screen's first frame.
    RefPtr<Scene> over = screen({covered});
    Director::shared().pushScene(over.get());
    runUntil(over.get());
    EXPECT_TRUE(cache.holds(shared));
    EXPECT_EQ(cache.addImage(shared)->storageBytes(), 0u) << "not drawn while covered";
    EXPECT_EQ(cache.addImage(onlySecond)->storageBytes(), 0u) << "not drawn while covered";
    EXPECT_EQ(cache.prefetchedTaken(), 0u);
    cache.addImage(prefetched);
    EXPECT_EQ(cache.prefetchedTaken(), 1u) << "the prefetched picture outlived both changes";

    // Uncovered, the same pictures are loaded again and draw as before; and so does the picture
    // that was let go, on a screen like the first; and both after the context is lost.
    Director::shared().popScene();
    runUntil(second.get());
    EXPECT_EQ(pixels(), secondLook) << "a covered screen's pictures drawn again";
    RefPtr<Scene> again = screen({onlyFirst, shared});
    Director::shared().replaceScene(again.get());
    second = nullptr;
    runUntil(again.get());
    EXPECT_EQ(pixels(), firstLook) << "a picture let go, read again";
    gl.loseContext();
    ASSERT_TRUE(gl.ok());
    frame();
    EXPECT_EQ(pixels(), firstLook) << "after the context was lost";
}

}  // namespace

#include "engine/platform/PixelCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RealPicture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::fileBytes;
using testing_support::kRealPicture;
using testing_support::writeFileBytes;

Image picture(int w, int h, bool opaque) {
    Image image;
    image.width = w;
    image.height = h;
    image.opaque = opaque;
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(i * 31 + 7);
    return image;
}

// A picture file and a cache folder of their own.
class PixelCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(kRealPicture, source);
        cache.setDirectory(dir.dir() + "pictures");  // made when first needed
    }
    testing_support::TempDir dir{"pixels"};
    std::string source = dir.dir() + "tick.png";
    PixelCache cache;
};

TEST_F(PixelCacheTest, KeepsAPictureWholeAndGivesItBack) {
    Image out;
    PixelCache none;
    EXPECT_FALSE(none.store(source, picture(3, 2, false))) << "no folder set: nothing is kept";
    EXPECT_EQ(none.load(source, out), PixelCache::Result::Missing);
    EXPECT_EQ(cache.load(source, out), PixelCache::Result::Missing) << "nothing kept yet";
    for (bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque" : "with alpha");
        Image kept = picture(37, 5, opaque);
        ASSERT_TRUE(cache.store(source, kept));
        ASSERT_EQ(cache.load(source, out), PixelCache::Result::Taken);
        EXPECT_EQ(out.width, 37);
        EXPECT_EQ(out.height, 5);
        EXPECT_EQ(out.opaque, opaque);
        EXPECT_EQ(out.pixels, kept.pixels);
    }
    fs::copy_file(kRealPicture, dir.path() / "other.png");
    EXPECT_EQ(cache.load(dir.dir() + "other.png", out), PixelCache::Result::Missing) << "another picture, another file";
    EXPECT_EQ(fs::path(cache.pathOf(source)).parent_path(), dir.path() / "pictures");
}

TEST_F(PixelCacheTest, APictureChangedSinceItWasKeptIsStale) {
    ASSERT_TRUE(cache.store(source, picture(4, 4, true)));
    writeFileBytes(source, fileBytes(source) + '\0');  // a new version of the art
    Image out;
    EXPECT_EQ(cache.load(source, out), PixelCache::Result::Stale);
    EXPECT_TRUE(out.empty()) << "a miss leaves the caller's picture";
    ASSERT_TRUE(cache.store(source, picture(4, 4, true)));
    EXPECT_EQ(cache.load(source, out), PixelCache::Result::Taken);
    fs::remove(source);
    EXPECT_EQ(cache.load(source, out), PixelCache::Result::Stale) << "kept of a picture that is gone";
}

// Whatever is in the file, loading it gives either the pixels kept or a miss with a reason.
TEST_F(PixelCacheTest, AFileThatIsNotAWholeKeptPictureIsAMiss) {
    const Image kept = picture(16, 8, false);
    ASSERT_TRUE(cache.store(source, kept));
    const std::string file = cache.pathOf(source);
    const std::string good = fileBytes(file);
    ASSERT_EQ(good.size(), 44u + 16 * 8 * 4);

    auto changed = [&](size_t at, int to) {
        std::string b = good;
        b[at] = static_cast<char>(to);
        return b;
    };
    std::string noise(good.size(), ' ');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 131 + 17);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"another kind of file", changed(0, 'X')},
        {"unknown flags", changed(8, 0x80)},
        {"no width", good.substr(0, 12) + std::string(4, '\0') + good.substr(16)},
        {"a height beyond any picture", changed(19, 0x7f)},
        {"a byte of the pixels changed", changed(44 + 200, good[44 + 200] ^ 0x10)},
        {"the checksum changed", changed(36, good[36] + 1)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"cut in its header", good.substr(0, 20)},
        {"bytes after the pixels", good + '\0'},
        {"random bytes", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(file, c.bytes);
        Image out;
        std::string why;
        EXPECT_EQ(cache.load(source, out, &why), PixelCache::Result::Damaged);
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(out.empty()) << "a miss leaves the caller's picture";
    }
    writeFileBytes(file, good);
    Image out;
    EXPECT_EQ(cache.load(source, out), PixelCache::Result::Taken);
    EXPECT_EQ(out.pixels, kept.pixels);
}

TEST_F(PixelCacheTest, AFolderThatCannotBeMadeKeepsNothing) {
    writeFileBytes(dir.dir() + "taken", "1");
    PixelCache blocked;
    blocked.setDirectory(dir.dir() + "taken/pictures");  // under a plain file
    std::string why;
    EXPECT_FALSE(blocked.store(source, picture(2, 2, true), &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    Image out;
    EXPECT_EQ(blocked.load(source, out), PixelCache::Result::Missing);
}

}  // namespace
}  // namespace engine

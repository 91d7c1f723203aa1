#include "engine/render/ImagePrefetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/RealPicture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::fileBytes;
using testing_support::kRealPicture;
using testing_support::writeFileBytes;

TEST(ImagePrefetchTest, KeepsWhatItDecodesAndTakesItNextTime) {
    testing_support::TempDir dir("prefetch");
    const std::string source = dir.dir() + "tick.png";
    fs::copy_file(kRealPicture, source);
    PixelCache cache;
    cache.setDirectory(dir.dir() + "pictures");
    auto prefetch = [&](size_t expectedFromKept) {
        ImagePrefetch batch;
        batch.start({source}, cache);
        Image out;
        EXPECT_TRUE(batch.take(source, Image::kDefaultMaxSide, out));
        EXPECT_EQ(batch.fromKept(), expectedFromKept);
        return out;
    };
    Image decoded;
    ASSERT_TRUE(decoded.loadFile(kRealPicture));
    decoded.premultiplyAlpha();

    Image first = prefetch(0);
    EXPECT_EQ(first.pixels, decoded.pixels);
    Image second = prefetch(1);
    EXPECT_EQ(second.pixels, decoded.pixels) << "the kept pixels are the decoded, premultiplied ones";
    EXPECT_EQ(second.opaque, decoded.opaque);

    std::string bytes = fileBytes(cache.pathOf(source));
    bytes[bytes.size() / 2] ^= 0x40;
    writeFileBytes(cache.pathOf(source), bytes);
    {
        testing_support::LogCapture log;
        EXPECT_EQ(prefetch(0).pixels, decoded.pixels);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("decoded again"), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(prefetch(1).pixels, decoded.pixels) << "the damaged file was replaced";
}

}  // namespace
}  // namespace engine

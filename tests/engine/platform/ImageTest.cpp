/*
 * Tests saving pictures as PNG and loading PNG and JPEG files. The first half writes noise
 * pictures, reads them back, and makes writes fail to see that the earlier file survives. The
 * second half builds small files by hand whose headers claim a chosen size, and expects the loader
 * to refuse them with one log line and an empty image. Real pictures then show where the size
 * limit lies and that a caller can take the reason itself.
 */
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Noise does not compress, so its PNG is about as big as its pixels.
Image noise(int size, uint32_t seed) {
    Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<size_t>(size) * size * 4);
    for (uint8_t& b : img.pixels) {
        // A linear congruential step that wraps at 32 bits, so a seed gives the same picture each
        // time. The top byte is used because the low bits repeat quickly; the lowest just
        // alternates.
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return img;
}

std::string bytesOf(const fs::path& file) {
    // A file that cannot be opened gives an empty string, which the failed-write test relies on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink writes into this fixture's log, so TearDown must put the old one back before
        // the fixture is destroyed.
        oldSink = Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Log::setSink(oldSink); }
    bool loggedPart(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testing_support::TempDir dir{"image"};
    std::vector<std::string> log;
    Log::Sink oldSink;
};

TEST_F(ImageTest, APictureWrittenAndReadBackKeepsItsPixels) {
    Image picture = noise(64, 1);
    std::string path = (dir.path() / "p.png").string();
    ASSERT_TRUE(picture.savePng(path, true));
    Image back;
    ASSERT_TRUE(back.loadFile(path));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.pixels, picture.pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1)
        << "nothing left beside the picture";
}

// Whatever stops a write half-way, the save fails, says why, and leaves the earlier file as it was:
// never a cut-off picture under the name, never a left-over beside it.
TEST_F(ImageTest, AWriteThatCannotFinishFailsSaysWhyAndKeepsTheEarlierFile) {
    struct Case {
        const char* what;
        fs::path file;
        const char* reason;
        bool limitFileSize;
    };
    std::ofstream(dir.path() / "plain-file") << "not a folder";
    const Case cases[] = {
        {"a folder that is a file", dir.path() / "plain-file" / "p.png", "Not a directory", false},
        {"a full disk", dir.path() / "p.png", "File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        std::string earlier;
        // Only a real folder can hold an earlier picture. In the other case earlier stays empty,
        // and so does the later read of a file that cannot exist.
        if (fs::is_directory(c.file.parent_path())) {
            ASSERT_TRUE(noise(16, 2).savePng(c.file.string(), false));
            earlier = bytesOf(c.file);
        }
        bool saved = true;
        {
            // The limit lasts only for this block, so the checks and the test's own output run
            // without it. The noise has 128 x 128 x 4 = 65536 bytes, far beyond 4096, so the write
            // is cut off part way.
            std::unique_ptr<testing_support::FileSizeLimit> full;
            if (c.limitFileSize) full = std::make_unique<testing_support::FileSizeLimit>(4096);
            saved = noise(128, 3).savePng(c.file.string(), false);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(loggedPart("[image] cannot write " + c.file.string() + ": " + c.reason))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(bytesOf(c.file) == earlier) << "the earlier file is untouched";
        if (fs::is_directory(c.file.parent_path())) {
            // Looks for names that extend the picture's own, such as "p.png." with something after
            // it.
            for (auto& e : fs::directory_iterator(c.file.parent_path()))
                EXPECT_FALSE(e.path().filename().string().starts_with(c.file.filename().string() + "."))
                    << "left over: " << e.path();
        }
    }
}

using Bytes = std::vector<uint8_t>;

using testing_support::LogCapture;

void append(Bytes& out, uint32_t v, int bytes) {
    // Highest byte first, as PNG and JPEG store numbers: 300 in 2 bytes becomes 1, 44.
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void appendChunk(Bytes& out, Bytes typeAndData) {
    // The length counts the data without the 4-byte type, while the checksum covers both. The
    // header chunk has 17 bytes here, so its length field says 13.
    append(out, static_cast<uint32_t>(typeAndData.size() - 4), 4);
    out.insert(out.end(), typeAndData.begin(), typeAndData.end());
    append(out, crc32(typeAndData.data(), typeAndData.size()), 4);
}

// A PNG that a decoder takes in as far as its image data: a well-formed IHDR claiming the size,
// then the first bytes of the compressed pixels, so a decoder makes room for them all.
Bytes pngClaiming(uint32_t width, uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header = {'I', 'H', 'D', 'R'};
    append(header, width, 4);
    append(header, height, 4);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    appendChunk(out, header);
    // The two bytes are a zlib header with no pixel data after it.
    appendChunk(out, {'I', 'D', 'A', 'T', 0x78, 0x9C});
    appendChunk(out, {'I', 'E', 'N', 'D'});
    return out;
}

// A baseline JPEG header with an APP0 segment before the frame that claims the size.
Bytes jpegClaiming(uint32_t width, uint32_t height) {
    Bytes out = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // The frame's length, 11, includes its own two bytes, and height comes before width. Both are
    // 16-bit, so a claimed side must stay below 65536.
    out.insert(out.end(), {0xFF, 0xC0, 0, 11, 8});
    append(out, height, 2);
    append(out, width, 2);
    out.insert(out.end(), {1, 1, 0x11, 0, 0xFF, 0xD9});
    return out;
}

TEST(ImageLoadTest, PicturesWhoseHeaderIsWrongOrTooLargeAreRefusedBeforeDecoding) {
    testing_support::TempDir dir("image");
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // found in the log line
    };
    Bytes truncated = pngClaiming(64, 64);
    // 20 bytes are the signature, the chunk's length and type, and the width; the height is
    // missing.
    truncated.resize(20);
    // The wide picture has just 8193 pixels, so it is refused for its side and not its area. The
    // largest has 10 billion pixels, more than 32 bits can count.
    const Case cases[] = {
        {"huge.png", pngClaiming(30000, 30000), "30000x30000"},
        {"huger.png", pngClaiming(100000, 100000), "100000x100000"},
        {"wide.png", pngClaiming(8193, 1), "8193x1"},
        {"nothing.png", pngClaiming(0, 0), "0x0"},
        {"cut.png", truncated, "cut short"},
        {"huge.jpg", jpegClaiming(30000, 30000), "30000x30000"},
        {"text.png", Bytes(64, 'a'), "not a PNG or JPEG"},
        {"missing.png", {}, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.dir() + c.name;
        // No bytes means no file is written, which makes the "no such file" case.
        if (!c.bytes.empty()) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.loadFile(path));
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.pixels.empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

TEST(ImageLoadTest, RealPicturesLoadUpToTheLimitTheCallerGives) {
    for (const char* name : {"policy/btnOk.png", "CustomAddImage/addImage1.jpg"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(SUDSY_TEST_RESOURCES) + "/" + name;
        LogCapture log;
        Image image;
        ASSERT_TRUE(image.loadFile(path));
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4);
        int side = std::max(image.width, image.height);
        // The limit is inclusive: a picture loads at exactly its longer side and is refused at one
        // less.
        EXPECT_TRUE(Image().loadFile(path, side));

        // A caller that takes the reason gets no log line.
        std::string failure;
        Image small;
        EXPECT_FALSE(small.loadFile(path, side - 1, &failure));
        EXPECT_TRUE(small.empty());
        EXPECT_NE(failure.find(std::to_string(image.width) + "x" + std::to_string(image.height)), std::string::npos)
            << failure;
        // The message is evaluated only when the check fails, so lines[0] exists whenever it is
        // read.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
}

}  // namespace

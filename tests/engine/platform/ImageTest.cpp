#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/FileSizeLimit.h"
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
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return img;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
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
        if (fs::is_directory(c.file.parent_path())) {
            ASSERT_TRUE(noise(16, 2).savePng(c.file.string(), false));
            earlier = bytesOf(c.file);
        }
        bool saved = true;
        {
            std::unique_ptr<testing_support::FileSizeLimit> full;
            if (c.limitFileSize) full = std::make_unique<testing_support::FileSizeLimit>(4096);
            saved = noise(128, 3).savePng(c.file.string(), false);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(loggedPart("[image] cannot write " + c.file.string() + ": " + c.reason))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(bytesOf(c.file) == earlier) << "the earlier file is untouched";
        if (fs::is_directory(c.file.parent_path())) {
            for (auto& e : fs::directory_iterator(c.file.parent_path()))
                EXPECT_FALSE(e.path().filename().string().starts_with(c.file.filename().string() + "."))
                    << "left over: " << e.path();
        }
    }
}

}  // namespace

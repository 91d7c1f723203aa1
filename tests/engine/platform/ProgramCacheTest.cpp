/*
 * Stores program binaries under short keys in a temporary folder and reads them back through a
 * real ProgramCache. Each test has its own folder and cache, and setDirectory has to come before a
 * store that should succeed. The damage test goes round the cache: it reads the stored file as raw
 * bytes, alters copies of them, writes each copy over the file and asks the cache to load it.
 */
#include "engine/platform/ProgramCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream empties the old file and closes at the end of the statement, so a load on
// the next line sees the new bytes.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ProgramCacheTest, KeepsAProgramWholeAndGivesItBack) {
    testing_support::TempDir dir("programs");
    ProgramCache cache;
    EXPECT_FALSE(cache.store("a", {7, {1, 2, 3}})) << "no folder set: nothing is kept";
    cache.setDirectory(dir.dir() + "shaders");  // made when first needed
    ProgramCache::Binary binary{0x8741, std::vector<uint8_t>(5000)};
    // As 7 is odd, 256 bytes in a row hold all 256 values, zero and line ends among them, so a
    // store that treated the data as text would show here.
    for (size_t i = 0; i < binary.bytes.size(); ++i)
        binary.bytes[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(cache.store("program-1", binary));

    ProgramCache::Binary back;
    ASSERT_TRUE(cache.load("program-1", back));
    EXPECT_EQ(back.format, binary.format);
    EXPECT_EQ(back.bytes, binary.bytes);
    EXPECT_FALSE(cache.load("program-2", back)) << "another key is another file";
}

TEST(ProgramCacheTest, KeysChangeWithEveryPart) {
    std::string key = ProgramCache::keyFor({"llvmpipe 22.3", "vertex", "fragment"});
    EXPECT_EQ(key, ProgramCache::keyFor({"llvmpipe 22.3", "vertex", "fragment"}));
    // The parts of the third key join to the same text as those of the first, so the two differ
    // only if the key also depends on where each part ends.
    for (const std::string& other : {ProgramCache::keyFor({"llvmpipe 23.0", "vertex", "fragment"}),
                                     ProgramCache::keyFor({"llvmpipe 22.3", "vertex ", "fragment"}),
                                     ProgramCache::keyFor({"llvmpipe 22.3", "vertexf", "ragment"}),
                                     ProgramCache::keyFor({"llvmpipe 22.3", "vertex"})})
        EXPECT_NE(key, other);
    EXPECT_EQ(key.find('/'), std::string::npos);
}

// Whatever is in the file, loading it either gives the program kept or nothing.
TEST(ProgramCacheTest, AFileThatIsNotAWholeKeptProgramIsAMiss) {
    testing_support::TempDir dir("programs");
    ProgramCache cache;
    cache.setDirectory(dir.dir());
    ASSERT_TRUE(cache.store("p", {3, {10, 20, 30, 40}}));
    const fs::path file = dir.path() / "p.bin";
    const std::vector<uint8_t> good = fileBytes(file);
    ASSERT_EQ(good.size(), 16u + 4u);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> otherMagic = good, cut = good, longer = good, zero = good, huge = good;
    otherMagic[0] = 'X';
    cut.pop_back();
    longer.push_back(0);
    // Bytes 12 to 15 hold the program's size, lowest byte first: 4 in the good file, 0 in this
    // case and 0x7f000004 in the next.
    zero[12] = zero[13] = zero[14] = zero[15] = 0;
    huge[15] = 0x7f;
    const Case cases[] = {{"empty", {}},      {"another kind of file", otherMagic},
                          {"cut short", cut}, {"bytes after the program", longer},
                          {"no bytes", zero}, {"a size beyond the limit", huge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.bytes);
        ProgramCache::Binary out{99, {1}};
        EXPECT_FALSE(cache.load("p", out));
        EXPECT_EQ(out.format, 99u) << "a miss leaves the caller's value";
    }
    // With the good bytes back the same key loads, so the misses came from the contents and left
    // nothing behind in the cache.
    writeBytes(file, good);
    ProgramCache::Binary out;
    EXPECT_TRUE(cache.load("p", out));
}

TEST(ProgramCacheTest, AFolderThatCannotBeMadeKeepsNothing) {
    testing_support::TempDir dir("programs");
    writeBytes(dir.path() / "taken", {1});
    ProgramCache cache;
    cache.setDirectory(dir.dir() + "taken/shaders");  // under a plain file
    EXPECT_FALSE(cache.store("p", {1, {1, 2}}));
    ProgramCache::Binary out;
    EXPECT_FALSE(cache.load("p", out));
}

}  // namespace
}  // namespace engine

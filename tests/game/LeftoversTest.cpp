// A kill while the game writes a file leaves its temporary file beside it; the next start clears
// every such file the game makes in its folders, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "jni/NativeEntries.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(LeftoversTest, TheStartClearsTheTemporaryFilesOfKilledWritesAndNothingElse) {
    testing_support::TempDir dir("leftovers");
    // An ofstream does not create folders, so the subfolder must exist before the files in it are
    // written.
    fs::create_directories(dir.path() / "shaders");
    const std::vector<std::string> temporary = {
        "settings.json.a1B2c3",
        "GalleryImageName.png.Zx81Qa",
        "picture1.png.000000",
        "3_MaskedSprite.png.abcDEF",
        "shaders/program-0123456789abcdef.bin.Qw3rTy",
    };
    // Near misses of the pattern above, a file name plus a dot and six letters or digits: "old" is
    // too short, "abcdefg" has seven, "abc-ef" has a hyphen, and ".txt" follows a fitting suffix.
    // "shaders/notes.abcdef" has a fitting suffix, but on a name unlike the game's own.
    const std::vector<std::string> others = {
        "notes.txt",
        "picture1.png",
        "settings.json.corrupt-1700000000-1",
        "photo.png.old",
        "keep.png.abc-ef",
        "settings.json.a1B2c3.txt",
        "shaders/notes.abcdef",
        "shaders/program-0123456789abcdef.bin",
        "shaders/old.bin.abcdefg",
    };
    for (const auto& list : {temporary, others}) {
        for (const std::string& name : list)
            std::ofstream(dir.path() / name) << "x";
    }

    // Ends whatever game is still up, so that the calls below make a new start that meets the
    // prepared folder.
    Sudsy_shutdown();
    FileUtils::setWritablePath(dir.dir());
    UserDefault::resetShared();
    // The log is muted for the run and the previous sink is put back afterwards, as the sink
    // outlives this test.
    Log::Sink old = Log::setSink([](const std::string&) {});
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    Sudsy_onLoad(nullptr);
    Sudsy_surfaceCreated(640, 960);
    Sudsy_frame(1.0f / 60);
    Sudsy_shutdown();
    Log::setSink(old);
    // Later tests must not write into this folder, which belongs to the local TempDir.
    FileUtils::setWritablePath("");

    for (const std::string& name : temporary)
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
}

}  // namespace

/*
 * Runs SettingsMove on real files in temporary folders and judges it by what is left on disk.
 * Settings are written through UserDefault and their bytes kept, so that the file found after a
 * move can be compared byte for byte. One test lets a forked child die inside the move and repeats
 * the move in the parent, another starts with two differing files, and the last uses the default
 * folders. Those depend on environment variables and the process-wide writable path, which that
 * test has to put back for whatever runs next in the same process.
 */
#include "host/desktop/SettingsMove.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using engine::FileUtils;
using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Real settings, written by the store as the game writes them.
std::string writeSettings(const fs::path& path) {
    fs::create_directories(path.parent_path());
    {
        // The inner scope destroys the store before the file is read, so the returned bytes
        // include anything written as late as its destructor.
        UserDefault store(path.string());
        store.setBoolForKey("isMuteOnOff", true);
        store.setIntegerForKey("launchCount", 7);
    }
    return testing_support::fileBytes(path);
}

// Counts the direct entries of a folder, subfolders included, without descending. The iterator
// throws if the folder does not exist.
size_t filesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

// A start killed at each moment of the move; the next start must find the settings whole, at the
// old place or the new, never neither, never half a file, and finish the move.
TEST(SettingsMoveTest, AStartKilledAtAnyStepLosesNothingAndTheNextStartFinishesTheMove) {
    struct Case {
        const char* what;
        std::optional<AtomicFile::Step> killAt;  // none: killed just before the old file goes
        // Counted from 1. The 0 of the last case is never compared, because its killAt is empty.
        int nth;                                 // which time that step comes
        bool shortWrites;                        // the copy goes a few bytes at a time
    };
    using S = AtomicFile::Step;
    // In the half-way case each write is cut to 5 bytes and the kill comes as the third is about
    // to start, so at most 10 bytes of the copy have been written.
    const Case cases[] = {
        {"creating the copy", S::Create, 1, false}, {"half-way through the copy", S::Write, 3, true},
        {"syncing the copy", S::Sync, 1, false},    {"closing the copy", S::Close, 1, false},
        {"checking the copy", S::Verify, 1, false}, {"putting the copy in place", S::Rename, 1, false},
        {"before the old one goes", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir("settings-move");
        fs::path from = dir.path() / "data" / "sudsy" / "settings.json";
        fs::path to = dir.path() / "config" / "sudsy" / "settings.json";
        fs::create_directories(to.parent_path());
        std::string settings = writeSettings(from);

        // The hooks are set only in the child, so the parent's later run of the move goes through
        // without them. SIGKILL cannot be caught and runs no destructors, which leaves the files
        // just as the interrupted step had them.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            AtomicFile::setFaultHook([&](S step, size_t& bytes) {
                if (c.shortWrites && step == S::Write) bytes = std::min<size_t>(bytes, 5);
                // The order of the conditions matters: seen goes up only for the step under test,
                // so nth counts that step alone.
                if (c.killAt && step == *c.killAt && ++seen == c.nth) std::raise(SIGKILL);
                return true;
            });
            SettingsMove::setBeforeRemoveHook([&] {
                if (!c.killAt) std::raise(SIGKILL);
            });
            // If the move returns, the child exits normally and the parent's signal check fails
            // the case. Leaving through _exit also keeps the child from running the TempDir
            // destructor on the folder the parent still needs.
            SettingsMove::run(from.string(), to.string());
            ::_exit(0);
        }
        int status = 0;
        // Waiting for the child's end comes first, so the checks below look at files it can no
        // longer change.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed there";

        bool atOld = fs::exists(from), atNew = fs::exists(to);
        EXPECT_TRUE(atOld || atNew) << "the settings are at neither place";
        if (atOld) {
            EXPECT_EQ(testing_support::fileBytes(from), settings);
        }
        if (atNew) {
            EXPECT_EQ(testing_support::fileBytes(to), settings) << "half a file at the new place";
        }

        // The next start.
        EXPECT_TRUE(SettingsMove::run(from.string(), to.string()));
        EXPECT_FALSE(fs::exists(from));
        EXPECT_EQ(testing_support::fileBytes(to), settings);
        EXPECT_EQ(filesIn(to.parent_path()), 1u) << "a killed copy's temporary file was left";
        UserDefault store(to.string());
        EXPECT_TRUE(store.getBoolForKey("isMuteOnOff"));
        EXPECT_EQ(store.getIntegerForKey("launchCount"), 7);
    }
}

// Settings already at the new place win; a different old file is kept aside for a person, once.
TEST(SettingsMoveTest, AnOldFileThatDiffersFromTheNewOneIsKeptAsideOnce) {
    testing_support::TempDir dir("settings-move");
    fs::path from = dir.path() / "old" / "settings.json";
    fs::path to = dir.path() / "new" / "settings.json";
    std::string old = writeSettings(from);
    fs::create_directories(to.parent_path());
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the move reads it.
    std::ofstream(to) << "{\"isSoundMute\": true}";
    testing_support::LogCapture log;
    EXPECT_FALSE(SettingsMove::run(from.string(), to.string()));
    EXPECT_TRUE(SettingsMove::run(from.string(), to.string())) << "the next start has nothing to move";
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(testing_support::fileBytes(from.string() + ".not-moved-1"), old);
    EXPECT_EQ(testing_support::fileBytes(to), "{\"isSoundMute\": true}");
    // The capture spans both runs, so a second report from the later one would fail here.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kept as " + from.string() + ".not-moved-1"), std::string::npos) << log.lines[0];
}

// The default places: from the data folder to the config folder, with the old shader cache gone;
// a folder chosen for everything keeps everything, as before.
TEST(SettingsMoveTest, TheDefaultPlacesMoveAndAChosenFolderKeepsEverything) {
    testing_support::TempDir dir("settings-move");
    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "SUDSY_WRITABLE_DIR"};
    // An empty optional means the variable was not set, which the restoring loop keeps apart from
    // one set to an empty value.
    std::optional<std::string> kept[4];
    for (int i = 0; i < 4; ++i)
        if (const char* v = std::getenv(names[i])) kept[i] = v;
    ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
    ::unsetenv("SUDSY_WRITABLE_DIR");

    EXPECT_EQ(FileUtils::settingsPath(), dir.dir() + "config/sudsy/");
    EXPECT_EQ(FileUtils::cachePath(), dir.dir() + "cache/sudsy/");
    EXPECT_EQ(FileUtils::writablePath(), dir.dir() + "data/sudsy/");
    std::string settings = writeSettings(dir.path() / "data/sudsy/settings.json");
    fs::create_directories(dir.path() / "data/sudsy/shaders");
    std::ofstream(dir.path() / "data/sudsy/shaders/program.bin") << "old cache";
    std::ofstream(dir.path() / "data/sudsy/picture1.png") << "a photo";
    SettingsMove::fromDataToConfig();
    EXPECT_EQ(testing_support::fileBytes(dir.path() / "config/sudsy/settings.json"), settings);
    EXPECT_FALSE(fs::exists(dir.path() / "data/sudsy/settings.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "data/sudsy/shaders"));
    EXPECT_EQ(testing_support::fileBytes(dir.path() / "data/sudsy/picture1.png"), "a photo");

    // $SUDSY_WRITABLE_DIR, then --writable-dir: one folder for all, nothing moves out of it.
    ::setenv("SUDSY_WRITABLE_DIR", (dir.path() / "env").c_str(), 1);
    // The first round chooses no folder, so the variable decides and env/ is expected. In the
    // second the variable is still set, and the chosen flag/ must win over it.
    for (const std::string& chosen : {std::string(), dir.dir() + "flag/"}) {
        FileUtils::setWritablePath(chosen);
        std::string all = chosen.empty() ? dir.dir() + "env/" : chosen;
        SCOPED_TRACE(all);
        EXPECT_EQ(FileUtils::settingsPath(), all);
        EXPECT_EQ(FileUtils::cachePath(), all);
        EXPECT_EQ(FileUtils::writablePath(), all);
        // The settings already lie in the folder that settingsPath() names, so the move must not
        // remove them as an old copy.
        writeSettings(all + "settings.json");
        SettingsMove::fromDataToConfig();
        EXPECT_TRUE(fs::exists(all + "settings.json"));
    }
    FileUtils::setWritablePath("");

    // Reached even when a check above fails, since EXPECT does not leave the test; an ASSERT up
    // there would return and skip the restoring.
    for (int i = 0; i < 4; ++i) {
        if (kept[i]) {
            ::setenv(names[i], kept[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

}  // namespace

// The whole game played once by the headless host, from the privacy notice to a restart, on the
// built art and on broken art.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string playThroughScript() {
    return readFile(std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt");
}

// Runs the headless host on a script with its output in dir/out; true when it ran to the end.
bool runHost(const testing_support::TempDir& dir, const std::string& script, const std::string& options) {
    std::ofstream(dir.path() / "play.txt") << script;
    std::string cmd = std::string("'") + SUDSY_HOST_BINARY + "' --headless --script '" +
                      (dir.path() / "play.txt").string() + "' --out '" + (dir.path() / "out").string() +
                      "' --banner-height 0 --restart-answer yes " + options + " 2> '" +
                      (dir.path() / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names of the messages the game sent its host, in order.
std::vector<std::string> messageNames(const testing_support::TempDir& dir) {
    std::vector<std::string> names;
    std::istringstream lines(readFile(dir.path() / "out" / "messages.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find("calling_method_name\\\":\\\"");
        if (at == std::string::npos) continue;
        at += 24;
        names.push_back(line.substr(at, line.find('\\', at) - at));
    }
    return names;
}

TEST(PlayThroughTest, FromThePrivacyNoticeToARestart) {
    testing_support::TempDir dir("play");
    ASSERT_TRUE(runHost(dir, playThroughScript(), "")) << readFile(dir.path() / "err.txt");

    EXPECT_EQ(messageNames(dir),
              (std::vector<std::string>{"loadAdMobBanner", "loadAdMobInterstitial", "savePhoto", "restartAlert"}));

    EXPECT_NE(readFile(dir.path() / "out" / "dialogs.log").find(" |Your baby photo saved to Gallery!"),
              std::string::npos);
    // The saved photo reached the gallery as a window-sized picture.
    engine::Image photo;
    ASSERT_TRUE(photo.loadFile((dir.path() / "out" / "gallery" / "sudsy-photo-1.png").string()));
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 960);

    std::string sounds = readFile(dir.path() / "out" / "sounds.log");
    for (const char* heard : {"music Sounds/In_game_bg.mp3", "effect Sounds/shampoo.mp3", "effect Sounds/shower.mp3",
                              "effect Sounds/oouch.mp3", "effect Sounds/oyeahh.mp3", "effect Sounds/Completion.mp3",
                              "effect Sounds/Click.mp3", "effect Sounds/compliments/sound"}) {
        EXPECT_NE(sounds.find(heard), std::string::npos) << heard;
    }
    // The restart answered yes: the last screen is a new baby selection.
    EXPECT_NE(readFile(dir.path() / "out" / "log.txt").find("restartAlertCallBack"), std::string::npos);
    EXPECT_EQ(readFile(dir.path() / "out" / "log.txt").find("[texture]"), std::string::npos) << "no broken art";
}

// Broken art must not end the game: each broken picture draws as a placeholder of its own size,
// so every button keeps its touch area, and the log names it once.
TEST(PlayThroughTest, BrokenArtStillPlaysToThePhotoAndBackToTheSelection) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> mangle;  // one file of a copy of the built resources; null: no copy
    };
    const Case cases[] = {
        {"no resources", nullptr},
        {"every file cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"every file random bytes",
         [](const fs::path& f) {
             std::mt19937 random(static_cast<unsigned>(fs::file_size(f)));
             std::string bytes(static_cast<size_t>(fs::file_size(f)), '\0');
             for (char& b : bytes)
                 b = static_cast<char>(random());
             std::ofstream(f, std::ios::binary) << bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir("broken-art");
        fs::path resources = dir.path() / "resources";
        fs::create_directories(resources);
        if (c.mangle) {
            fs::copy(SUDSY_TEST_RESOURCES, resources, fs::copy_options::recursive);
            for (const auto& entry : fs::recursive_directory_iterator(resources)) {
                if (entry.is_regular_file()) c.mangle(entry.path());
            }
        }
        // After the replay, a baby is tapped on the new selection screen: the bath asks for its advert.
        ASSERT_TRUE(
            runHost(dir, playThroughScript() + "tap 160 600\nwait 1.2\n", "--resources '" + resources.string() + "'"))
            << readFile(dir.path() / "err.txt");
        EXPECT_EQ(messageNames(dir), (std::vector<std::string>{"loadAdMobBanner", "loadAdMobInterstitial", "savePhoto",
                                                               "restartAlert", "loadAdMobInterstitial"}));

        std::map<std::string, int> named;  // broken picture -> log lines naming it
        std::istringstream log(readFile(dir.path() / "out" / "log.txt"));
        for (std::string line; std::getline(log, line);) {
            const std::string tag = "[texture] picture ";
            if (line.rfind(tag, 0) != 0) continue;
            std::string file = line.substr(tag.size(), line.find(": ") - tag.size());
            ++named[file];
            EXPECT_NE(line.find("placeholder"), std::string::npos) << line;
            if (c.mangle) {
                EXPECT_TRUE(fs::exists(resources / file)) << line;
            }
        }
        for (const auto& [file, lines] : named)
            EXPECT_EQ(lines, 1) << file;
        for (const char* file : {"policy/btnOk.png", "MainMenu/btn_play.png", "Selection/char1.png",
                                 "Bath/button/showerBtn.png", "Spa/button/pimpalsBtn.png", "Dress/button/dressBtn.png",
                                 "Dress/dress/dress_small/1.png", "PhotoCapture/btn_save.png"}) {
            EXPECT_EQ(named.count(file), 1u) << file;
        }
    }
}

}  // namespace

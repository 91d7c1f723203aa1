// The whole game played once by the headless host, from the privacy notice to a restart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "support/TempDir.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlayThroughTest, FromThePrivacyNoticeToARestart) {
    testing_support::TempDir dir("play");
    std::string script = std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt";
    std::string out = (dir.path() / "out").string();
    std::string cmd = std::string("'") + SUDSY_HOST_BINARY + "' --headless --script '" + script + "' --out '" + out +
                      "' --banner-height 0 --restart-answer yes 2> '" + (dir.path() / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir.path() / "err.txt");

    // Every message the game sent its host, in order.
    std::vector<std::string> names;
    std::istringstream lines(readFile(dir.path() / "out" / "messages.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find("calling_method_name\\\":\\\"");
        ASSERT_NE(at, std::string::npos) << line;
        at += 24;
        names.push_back(line.substr(at, line.find('\\', at) - at));
    }
    EXPECT_EQ(names,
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
}

}  // namespace

// The whole game played once by the headless host, from the privacy notice to a restart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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
#include "support/HostProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

engine::Image load(const fs::path& file) {
    engine::Image img;
    EXPECT_TRUE(img.loadFile(file.string())) << file;
    return img;
}

// A window rectangle, origin bottom-left, ends excluded.
struct Area {
    int x0, y0, x1, y1;
};

// Largest colour difference of two window-sized pictures over an area.
int largestDifference(const engine::Image& a, const engine::Image& b, Area area) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 255;
    int most = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            size_t at = (static_cast<size_t>(a.height - 1 - y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(a.pixels[at + c] - b.pixels[at + c]));
        }
    }
    return most;
}

// Share of the pixels of an area whose colour differs by no more than `tolerance`.
double shareAlike(const engine::Image& a, const engine::Image& b, int tolerance, Area area = {0, 0, 640, 960}) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 0;
    size_t alike = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            size_t at = (static_cast<size_t>(a.height - 1 - y) * a.width + x) * 4;
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(a.pixels[at + c] - b.pixels[at + c]) <= tolerance;
            alike += same;
        }
    }
    return static_cast<double>(alike) / ((area.x1 - area.x0) * (area.y1 - area.y0));
}

double shareNearlyBlack(const engine::Image& img) {
    size_t dark = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        dark += std::max({img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]}) < 24;
    return img.pixels.empty() ? 1 : static_cast<double>(dark) / (img.pixels.size() / 4);
}

std::string playThroughScript() {
    return readFile(std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt");
}

// Runs the headless host on a script with its output in dir/out; true when it ran to the end.
bool runHost(const testing_support::TempDir& dir, const std::string& script, const std::string& options) {
    std::ofstream(dir.path() / "play.txt") << script;
    std::string cmd = testing_support::hostProgram() + " --headless --script '" + (dir.path() / "play.txt").string() +
                      "' --out '" + (dir.path() / "out").string() + "' --banner-height 0 --restart-answer yes " +
                      options + " 2> '" + (dir.path() / "err.txt").string() + "'";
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
    std::string script = std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt";
    // As the README runs it: a relative output folder, from the folder the run starts in.
    std::string cmd = "cd '" + dir.path().string() + "' && " + testing_support::hostProgram() +
                      " --headless --script '" + script +
                      "' --out out/ --banner-height 0 --restart-answer yes 2> err.txt";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir.path() / "err.txt");
    const fs::path out = dir.path() / "out";

    // Every message the game sent its host, in order.
    EXPECT_EQ(messageNames(dir),
              (std::vector<std::string>{"loadAdMobBanner", "loadAdMobInterstitial", "savePhoto", "restartAlert"}));
    EXPECT_NE(readFile(out / "dialogs.log").find(" |Your baby photo saved to Gallery!"), std::string::npos);

    // The dress-up's picture is the dressed baby on its backdrop, at the window's size...
    engine::Image picture = load(out / "data" / "picture1.png");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 960);
    EXPECT_LT(shareNearlyBlack(picture), 0.05) << "a black picture";
    EXPECT_GT(shareAlike(picture, load(out / "08-dressed.png"), 8, {150, 0, 500, 960}), 0.98)
        << "the baby as the screen showed it, between the buttons";
    // ... the photo screen shows it, between the buttons and inside the frame line ...
    EXPECT_LE(largestDifference(load(out / "10-photo-tile-closed.png"), picture, {40, 200, 600, 720}), 2);
    // ... and the gallery got that very picture.
    EXPECT_LE(largestDifference(load(out / "gallery" / "sudsy-photo-1.png"), picture, {0, 0, 640, 960}), 1);

    std::string sounds = readFile(out / "sounds.log");
    for (const char* heard : {"music Sounds/In_game_bg.mp3", "effect Sounds/shampoo.mp3", "effect Sounds/shower.mp3",
                              "effect Sounds/oouch.mp3", "effect Sounds/oyeahh.mp3", "effect Sounds/Completion.mp3",
                              "effect Sounds/Click.mp3", "effect Sounds/compliments/sound"}) {
        EXPECT_NE(sounds.find(heard), std::string::npos) << heard;
    }
    // The restart answered yes: the last screen is a new baby selection, the first one again but
    // for where the babies are in their pulse.
    EXPECT_NE(readFile(out / "log.txt").find("restartAlertCallBack"), std::string::npos);
    EXPECT_GT(shareAlike(load(out / "11-restart.png"), load(out / "02-selection.png"), 8), 0.9);
    EXPECT_EQ(readFile(out / "log.txt").find("[texture]"), std::string::npos) << "no broken art";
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

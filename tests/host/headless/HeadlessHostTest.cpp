// The headless host end to end: a script in, the recorded outputs out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/Image.h"
#include "support/HostProgram.h"
#include "support/TempDir.h"

namespace {

class HeadlessHostTest : public ::testing::Test {
  protected:
    // Runs the host on a script; returns its exit status and keeps its stderr.
    int run(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir.path() / "play.txt") << script;
        std::string cmd = testing_support::hostProgram() + " --headless --script '" +
                          (dir.path() / "play.txt").string() + "' --out '" + out() + "' " + extra + " 2> '" +
                          (dir.path() / "stderr.txt").string() + "'";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() const { return (dir.path() / "out").string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(dir.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testing_support::TempDir dir{"host"};
};

// The share of two pictures' pixels whose colours differ by no more than 8.
double shareAlike(const std::string& a, const std::string& b) {
    engine::Image x, y;
    if (!x.loadFile(a) || !y.loadFile(b) || x.width != y.width || x.height != y.height) return 0;
    size_t alike = 0;
    for (size_t i = 0; i < x.pixels.size(); i += 4) {
        bool same = true;
        for (size_t c = 0; c < 3; ++c)
            same = same && std::abs(x.pixels[i + c] - y.pixels[i + c]) <= 8;
        alike += same;
    }
    return static_cast<double>(alike) / static_cast<double>(x.pixels.size() / 4);
}

// From the privacy notice through the menu and the selection into the bath (started by the last tap).
const char* kToTheBath = "wait 0.5\ntap 320 80\nwait 3.6\ntap 128 384\nwait 2.6\ntap 160 600\n";

TEST_F(HeadlessHostTest, AScriptPlaysAndEveryOutputHoldsWhatItCaused) {
    const char* script =
        "# the privacy screen, its link, OK, then a trip to the background\n"
        "wait 0.5\n"
        "shot policy.png\n"
        "tap 320 500\n"
        "tap 320 80\n"
        "wait 1\n"
        "background\n"
        "wait 2\n"
        "foreground\n"
        "receive {not json\n"
        "shot menu.png\n";
    ASSERT_EQ(run(script, "--banner-height 96"), 0) << read("stderr.txt");

    std::string messages = read("out/messages.jsonl");
    // The raw string matches the backslashes literally: the message is itself JSON, kept as an
    // escaped string in "text". The time 0.517 is 31/60 rounded, one 1/60 s frame past the 0.5 s
    // wait.
    EXPECT_NE(messages.find(R"({"t": 0.517, "text": "{\"calling_method_name\":\"loadPolicy\"}"})"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find(R"(loadAdMobBanner)"), std::string::npos) << messages;

    std::string sounds = read("out/sounds.log");
    // One search for all four lines checks their order and that nothing comes between them. Pause
    // and resume carry the same 1.567 although the script waits 2 seconds between them.
    EXPECT_NE(sounds.find("1.567 music-pause\n1.567 effects-pause\n1.567 music-resume\n1.567 effects-resume"),
              std::string::npos)
        << sounds << "\n(the game clock stands still in the background)";

    std::string log = read("out/log.txt");
    EXPECT_NE(log.find("scale of scene 0.900000"), std::string::npos) << "the host answered the banner with 96 px";
    // The malformed text does not end the run: the status above was still 0, and the script's last
    // shot is checked below.
    EXPECT_NE(read("stderr.txt").find("error: on line 1:"), std::string::npos) << "bad host text is reported";

    for (const char* shot : {"out/policy.png", "out/menu.png"}) {
        engine::Image img;
        ASSERT_TRUE(img.loadFile((dir.path() / shot).string())) << shot;
        EXPECT_EQ(img.width, 640);
        EXPECT_EQ(img.height, 960);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "data" / "settings.json"));
}

// A photo the host cannot put into the gallery is reported where the other dialogs go, after the
// game's own box, and the log says why.
TEST_F(HeadlessHostTest, APhotoTheGalleryCannotTakeIsReportedInTheDialogs) {
    // A plain file at out/gallery stops a folder from being made at that path, even for root. The
    // out folder has to exist first because ofstream creates no directories.
    std::filesystem::create_directories(out());
    std::ofstream(out() + "/gallery") << "a file where the gallery folder goes";
    std::ifstream play(std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt");
    std::string script((std::istreambuf_iterator<char>(play)), {});
    ASSERT_EQ(run(script, "--banner-height 0"), 0) << read("stderr.txt");

    std::string dialogs = read("out/dialogs.log");
    size_t saved = dialogs.find(" |Your baby photo saved to Gallery!\n");
    size_t failed = dialogs.find(" |Your baby photo could not be saved to Gallery.\n");
    // Only `failed` needs the npos check. If the "saved" line were missing, `saved` would be npos,
    // the largest size_t, and the comparison below would fail.
    ASSERT_NE(failed, std::string::npos) << dialogs;
    EXPECT_LT(saved, failed) << dialogs;
    EXPECT_NE(
        read("out/log.txt").find("[host] cannot save the photo: cannot make the gallery folder " + out() + "/gallery/"),
        std::string::npos);
}

TEST_F(HeadlessHostTest, ARelativeOutputFolderStillGivesThePhotoScreenItsPicture) {
    std::string cmd = "cd '" + dir.path().string() + "' && " + testing_support::hostProgram() +
                      " --headless --script '" + SUDSY_SOURCE_DIR +
                      "/tests/game/scripts/play-through.txt' --out relative 2> stderr.txt";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read("stderr.txt");
    std::string log = read("relative/log.txt");
    EXPECT_NE(log.find("PAth = /"), std::string::npos) << log;
    EXPECT_EQ(log.find("[texture]"), std::string::npos) << "the picture was looked for among the resources";
}

// The whole table of refusals is HostLaunchTest; here the binary itself says them.
TEST_F(HeadlessHostTest, ARefusalIsStatusTwoAndOneLineOnStderr) {
    std::filesystem::create_directories(dir.path() / "folder");
    struct Case {
        const char* script;
        std::string extra;
        const char* said;
    };
    // The first script is valid, so that refusal comes from the option alone. In the last case
    // --script appears twice, since run() has already passed play.txt, and the expected refusal is
    // about the later one.
    const Case cases[] = {
        {"wait 1\n", "--banner-height 99999", "--banner-height"},
        {"wait 1\njump 3 4\n", "", "sudsy: line 2: unknown command 'jump'"},
        {"wait 1\n", "--script '" + (dir.path() / "folder").string() + "'", "is a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script, c.extra), 2) << c.extra;
        std::string err = read("stderr.txt");
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        // Counting newlines also proves that the line is ended: a message without its newline
        // would count 0.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace

namespace {

// The grown-ups' switches from the command line stick: a later start without them keeps them.
TEST_F(HeadlessHostTest, TheMusicAndSoundSwitchesOfTheCommandLineHoldForLaterStarts) {
    // Past the notice to the menu, then its Play button (which plays an effect).
    const char* toMenu = "wait 0.5\ntap 320 80\nwait 4\ntap 128 384\nwait 0.5\n";
    // The settings live outside out/ and every run below gets this same folder, which is what
    // carries the switches from one start to the next.
    std::string data = (dir.path() / "data").string();
    struct Case {
        const char* flags;
        bool music;
        bool effects;
    };
    // The order matters, as each row builds on what the rows before it stored. "--music on"
    // changes music alone and leaves effects off from the first row; "--sounds on" then finds
    // music still on.
    const Case cases[] = {
        {"--music off --sounds off", false, false},
        {"", false, false},  // as stored
        {"--music on", true, false},
        {"--sounds on", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_EQ(run(toMenu, std::string("--writable-dir '") + data + "' " + c.flags), 0) << read("stderr.txt");
        std::string sounds = read("out/sounds.log");
        // Comparing the search result with the flag checks both ways: the line must be there when
        // the switch is on and absent when it is off.
        EXPECT_EQ(sounds.find("music Sounds/In_game_bg.mp3") != std::string::npos, c.music) << sounds;
        EXPECT_EQ(sounds.find("effect Sounds/Selection.mp3") != std::string::npos, c.effects) << sounds;
    }
}

}  // namespace

namespace {

// There is no advert to show, so the bath starts uncovered; a stand-in advert is there when asked.
TEST_F(HeadlessHostTest, TheBathStartsWithoutALoadingCoverUnlessAStandInAdvertIsAsked) {
    // Three frames into the bath (it slides in from the top), 1.2 s in, and 1.6 s later.
    std::string script = std::string(kToTheBath) +
                         "wait 0.05\nshot early.png\nwait 1.15\nshot cover.png\n"
                         "wait 1.6\nshot bath.png\n";
    ASSERT_EQ(run(script, "--interstitial-seconds 1.5"), 0) << read("stderr.txt");
    std::filesystem::rename(out(), dir.path() / "advert");
    const std::string advert = (dir.path() / "advert").string();
    EXPECT_LT(shareAlike(advert + "/cover.png", advert + "/bath.png"), 0.3) << "the stand-in advert covers the bath";

    ASSERT_EQ(run(script), 0) << read("stderr.txt");
    EXPECT_GT(shareAlike(out() + "/cover.png", out() + "/bath.png"), 0.9) << "the bath is seen from its start";
    // The cover is gone within the first frames: the top of the arriving bath shows the bath.
    EXPECT_LT(shareAlike(out() + "/early.png", advert + "/early.png"), 0.99);
}

// A script saved on Windows (CRLF line ends) plays exactly as the same script with LF ends.
TEST_F(HeadlessHostTest, AScriptWithWindowsLineEndsPlaysAsTheSameScriptWithUnixOnes) {
    const std::string lines[] = {
        "# to the menu, with a banner answer by hand",
        "wait 0.5",
        "tap 320 80",
        "wait 3.6",
        R"(host returnFromBanner {"bundleid": "96"})",
        R"(receive {"calling_method_name":"returnFromAD"})",
        "wait 0.5",
        "drag 100 100 200 200 3",
        "down 10 10",
        "move 20 20",
        "up 20 20",
        "background",
        "foreground",
        "shot menu.png",
    };
    std::map<std::string, std::string> outputs[2];
    const char* ends[] = {"\n", "\r\n"};
    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(e ? "CRLF" : "LF");
        std::string script;
        for (const std::string& line : lines)
            script += line + ends[e];
        std::filesystem::remove_all(out());
        ASSERT_EQ(run(script), 0) << read("stderr.txt");
        EXPECT_EQ(read("stderr.txt"), "");
        for (const char* name : {"messages.jsonl", "sounds.log", "dialogs.log", "log.txt", "menu.png"})
            outputs[e][name] = read(std::string("out/") + name);
    }
    for (const auto& [name, text] : outputs[0]) {
        EXPECT_EQ(outputs[1][name], text) << name;
    }
    EXPECT_NE(outputs[0]["log.txt"].find("scale of scene 0.900000"), std::string::npos)
        << "the banner answer of the script reached the game";
    EXPECT_FALSE(outputs[0]["menu.png"].empty());
}

// --verbose puts the debug lines on the terminal too: among them every message the game sends
// its host and every one it receives.
TEST_F(HeadlessHostTest, VerboseShowsTheMessagesBothWays) {
    std::string script = std::string(kToTheBath) + "wait 0.5\n";
    const char* sent = R"([host] the game sent {"calling_method_name":"loadAdMobInterstitial")";
    const char* received = R"([Project] {"calling_method_name":"returnFromAD"})";
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        ASSERT_EQ(run(script, verbose ? "--verbose" : ""), 0) << read("stderr.txt");
        std::string err = read("stderr.txt");
        EXPECT_EQ(err.find(sent) != std::string::npos, verbose) << err;
        EXPECT_EQ(err.find(received) != std::string::npos, verbose) << err;
        std::string log = read("out/log.txt");
        EXPECT_LT(log.find(sent), log.find(received)) << "asked, then answered:\n" << log;
    }
}

}  // namespace

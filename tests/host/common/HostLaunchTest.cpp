// Everything a person can type wrong on the command line or in a play script is refused before
// the game starts, with exit status 2 and one short line saying what was wrong.
#include "host/common/HostLaunch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Case {
    std::string args;    // split at spaces; SCRIPT, FOLDER and OUT name places in a fresh folder
    const char* script;  // the text of SCRIPT; non-null also puts "--headless --script SCRIPT --out OUT" first
    int status;          // the exit status, 0 when the host may start
    std::string said;    // part of the message (for status 2)
};

const std::string kLongWord(200, 'z');
const std::string kHugeWord = "jump" + std::string(20 << 20, 'y');

const Case kCases[] = {
    // Accepted, so that the refusals below are about their values and nothing else.
    {"--size 1080x1920 --banner-height 480 --interstitial-seconds 2.5", "wait 0.5\ntap 320 80\n", 0, ""},
    {"--interstitial-seconds never --banner-height 0", "", 0, ""},
    {"--help", nullptr, 0, "usage: sudsy"},
    {"--help", nullptr, 0, "Ctrl+Q"},
    {"--help", nullptr, 0, "~/Pictures/Sudsy/"},
    {"--version", nullptr, 0, "sudsy 1."},
    {"--fullscreen --verbose --music off --sounds on", nullptr, 0, ""},
    {"--music loud", nullptr, 2, "--music 'loud': takes on or off"},
    {"--sounds", nullptr, 2, "--sounds needs a value"},
    // Sizes.
    {"--size 4294967936x960", nullptr, 2, "--size"},
    {"--size 63x960", nullptr, 2, "--size"},
    {"--size 640x8193", nullptr, 2, "--size"},
    {"--size 640x", nullptr, 2, "--size"},
    {"--size 640x960x2", nullptr, 2, "--size"},
    {"--size 640\nx960", nullptr, 2, "--size"},
    // The banner: a whole number of pixels, at most a quarter of the window height.
    {"--banner-height 99999", nullptr, 2, "--banner-height"},
    {"--banner-height 2147483648", nullptr, 2, "--banner-height"},
    {"--banner-height 1e3", nullptr, 2, "--banner-height"},
    {"--banner-height -1", nullptr, 2, "--banner-height"},
    {"--banner-height 241", nullptr, 2, "--banner-height"},
    {"--banner-height 300 --size 640x1000", nullptr, 2, "--banner-height"},
    // Seconds.
    {"--interstitial-seconds nan", nullptr, 2, "--interstitial-seconds"},
    {"--interstitial-seconds inf", nullptr, 2, "--interstitial-seconds"},
    {"--interstitial-seconds -1", nullptr, 2, "--interstitial-seconds"},
    {"--interstitial-seconds 3601", nullptr, 2, "--interstitial-seconds"},
    {"--interstitial-seconds 1e400", nullptr, 2, "--interstitial-seconds"},
    // Random play: a seed, a bounded number of events, and never together with a script.
    {"--headless --monkey 4294967295 --events 1000000 --out OUT", nullptr, 0, ""},
    {"--headless --monkey -1 --out OUT", nullptr, 2, "--monkey"},
    {"--headless --monkey 4294967296 --out OUT", nullptr, 2, "--monkey"},
    {"--headless --monkey 1 --events 0 --out OUT", nullptr, 2, "--events"},
    {"--headless --monkey 1 --events 1000001 --out OUT", nullptr, 2, "--events"},
    {"--monkey 1", "wait 1\n", 2, "--script and --monkey"},
    {"--monkey 1", nullptr, 2, "--monkey needs --headless"},
    {"--headless --events 5 --script SCRIPT --out OUT", "", 2, "--events goes with --monkey"},
    // Words that are no option, and options without their value.
    {"--" + kLongWord, nullptr, 2, "unknown option '--zzz"},
    {"--banner-height", nullptr, 2, "--banner-height needs a value"},
    {"--headless --out OUT", nullptr, 2, "--headless needs"},
    // The script file.
    {"--headless --script FOLDER --out OUT", nullptr, 2, "folder"},
    {"--headless --script OUT/none.txt --out OUT", nullptr, 2, "cannot read script"},
    // Script lines.
    {"", "wait 1\njump 3 4\n", 2, "line 2: unknown command 'jump'"},
    {"", kHugeWord.c_str(), 2, "line 1: unknown command 'jumpyyy"},
    {"", "tap 10\n", 2, "line 1: tap takes X Y"},
    {"", "tap 1e300 5\n", 2, "line 1: tap takes X Y"},
    {"", "tap nan 5\n", 2, "line 1: tap takes X Y"},
    {"", "# fine\n\ndrag 1 2 3 4 0\n", 2, "line 3: drag takes X1 Y1 X2 Y2 STEPS"},
    {"", "drag 1 2 3 4 1e100\n", 2, "line 1: drag takes X1 Y1 X2 Y2 STEPS"},
    {"", "drag 1 2 3 4 2.5\n", 2, "line 1: drag takes X1 Y1 X2 Y2 STEPS"},
    {"", "wait 0.5\nwait 1e12\n", 2, "line 2: wait takes seconds (up to a day)"},
    {"", "wait inf\n", 2, "line 1: wait takes seconds (up to a day)"},
    {"", "host returnFromAD [1]\n", 2, "line 1: host parameters must be a JSON object"},
    {"", "shot ../escape.png\n", 2, "line 1: shot takes a plain NAME.png inside the output folder"},
};

// Splits at spaces and puts the case's places in.
std::vector<std::string> words(const Case& c, const testing_support::TempDir& dir) {
    std::string line = c.script ? "--headless --script SCRIPT --out OUT " + c.args : c.args;
    std::vector<std::string> out{"sudsy"};
    std::istringstream in(line);
    for (std::string w; std::getline(in, w, ' ');) {
        if (w.empty()) continue;
        for (const char* place : {"SCRIPT", "FOLDER", "OUT"}) {
            if (w.rfind(place, 0) == 0) w = (dir.path() / place).string() + w.substr(std::string(place).size());
        }
        out.push_back(w);
    }
    return out;
}

TEST(HostLaunchTest, BadCommandLinesAndScriptsAreRefusedWithOneShortLine) {
    for (const Case& c : kCases) {
        testing_support::TempDir dir("launch");
        std::filesystem::create_directories(dir.path() / "FOLDER");
        if (c.script) std::ofstream(dir.path() / "SCRIPT") << c.script;
        std::vector<std::string> args = words(c, dir);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        std::string shown = c.args.substr(0, 80) + (c.script ? " | " + std::string(c.script).substr(0, 40) : "");

        HostLaunch launch;
        bool go = launch.prepare(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(go ? 0 : launch.status(), c.status) << shown << "\n" << launch.message().substr(0, 200);
        EXPECT_EQ(go, c.status == 0 && c.said.empty()) << shown;
        EXPECT_NE(launch.message().find(c.said), std::string::npos) << shown << "\n" << launch.message().substr(0, 200);
        if (c.status == 2) {
            EXPECT_EQ(launch.message().find_first_of("\r\n"), std::string::npos) << shown << ": one line";
            EXPECT_LE(launch.message().size(), 120u) << shown << ": short\n" << launch.message().substr(0, 200);
        }
    }
}

}  // namespace

namespace {

// Every option in both of its forms, "--name value" and "--name=value": a good value is taken the
// same way by either, a bad one is refused by either with the same single line.
TEST(HostLaunchTest, EveryOptionTakesItsValueAfterASpaceOrAnEqualsSign) {
    testing_support::TempDir dir("forms");
    const std::string script = (dir.path() / "play.txt").string();
    const std::string out = (dir.path() / "out").string();
    std::ofstream(script) << "wait 1\n";
    struct Form {
        const char* option;
        std::string good;  // empty: a flag, which takes no value
        std::string bad;
        std::vector<std::string> with;  // what the option needs beside it
        std::function<bool(const HostOptions&)> took;
    };
    const std::vector<std::string> headless = {"--headless", "--out", out};
    const Form forms[] = {
        {"--size", "1080x1920", "63x960", {}, [](auto& o) { return o.width == 1080 && o.height == 1920; }},
        {"--banner-height", "96", "241", {}, [](auto& o) { return o.bannerHeight == 96; }},
        {"--interstitial-seconds", "2.5", "3601", {}, [](auto& o) { return o.interstitialSeconds == 2.5; }},
        {"--interstitial-seconds", "never", "soon", {}, [](auto& o) { return !o.interstitialSeconds; }},
        {"--music", "off", "loud", {}, [](auto& o) { return o.musicOn == false; }},
        {"--sounds", "on", "loud", {}, [](auto& o) { return o.soundsOn == true; }},
        {"--resources", "/srv/res", "", {}, [](auto& o) { return o.resources == "/srv/res"; }},
        {"--writable-dir", "/srv/data", "", {}, [](auto& o) { return o.writableDir == "/srv/data"; }},
        {"--restart-answer", "no", "maybe", {}, [](auto& o) { return !o.restartAnswer; }},
        {"--script", script, dir.path().string(), headless, [&](auto& o) { return o.script == script; }},
        {"--monkey", "7", "4294967296", headless, [](auto& o) { return o.monkeySeed == 7u; }},
        {"--events",
         "10",
         "0",
         {"--headless", "--monkey", "1", "--out", out},
         [](auto& o) { return o.monkeyEvents == 10; }},
        {"--out", out, "", {"--headless", "--monkey", "1"}, [&](auto& o) { return o.outDir == out; }},
        {"--headless", "", "", {"--monkey", "1", "--out", out}, [](auto& o) { return o.headless; }},
        {"--fullscreen", "", "", {}, [](auto& o) { return o.fullscreen; }},
        {"--verbose", "", "", {}, [](auto& o) { return o.verbose; }},
    };
    struct Outcome {
        bool go;
        int status;
        std::string message;
    };
    auto launch = [](std::vector<std::string> args, HostOptions* took = nullptr) {
        args.insert(args.begin(), "sudsy");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        HostLaunch l;
        bool go = l.prepare(static_cast<int>(argv.size()), argv.data());
        if (took) *took = l.options();
        return Outcome{go, l.status(), l.message()};
    };
    auto both = [&](const Form& f, const std::string& value) {
        std::vector<std::string> spaced = f.with, joined = f.with;
        spaced.push_back(f.option);
        if (!f.good.empty()) spaced.push_back(value);
        joined.push_back(std::string(f.option) + (f.good.empty() ? "" : "=" + value));
        return std::pair{spaced, joined};
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(std::string(f.option) + " " + f.good);
        auto [spaced, joined] = both(f, f.good);
        for (const auto& args : {spaced, joined}) {
            HostOptions took;
            Outcome o = launch(args, &took);
            EXPECT_TRUE(o.go) << args.back() << ": " << o.message;
            EXPECT_TRUE(f.took(took)) << args.back();
        }
        if (f.good.empty()) {
            // A flag given a value is a typing error, not a quiet yes.
            Outcome o = launch({f.option + std::string("=yes")});
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.message, std::string(f.option) + " takes no value");
            continue;
        }
        auto [badSpaced, badJoined] = both(f, f.bad);
        Outcome a = launch(badSpaced), b = launch(badJoined);
        EXPECT_FALSE(a.go || b.go) << f.bad;
        EXPECT_EQ(a.status, 2) << f.bad;
        EXPECT_EQ(b.status, 2) << f.bad;
        EXPECT_EQ(a.message, b.message);
        // The script's own refusal names the file; the others name their option.
        EXPECT_NE(b.message.find(f.option == std::string("--script") ? "is a folder" : f.option), std::string::npos)
            << b.message;
        EXPECT_EQ(b.message.find_first_of("\r\n"), std::string::npos) << b.message;
    }
    // Words that are no option stay unknown with a value too, and the value may hold '='.
    EXPECT_EQ(launch({"--colour=blue"}).message, "unknown option '--colour=blue'");
    HostOptions took;
    EXPECT_TRUE(launch({"--resources=/srv/a=b"}, &took).go);
    EXPECT_EQ(took.resources, "/srv/a=b");
    EXPECT_EQ(launch({"--version=2"}).message, "--version takes no value");
}

}  // namespace

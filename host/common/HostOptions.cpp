/*
 * Reads the command line into the options and stops at the first thing it has to refuse. The loop
 * in parse() splits off a value written with "=", finds the option's branch and checks the value
 * there. Rules that join several options wait until the loop is done, because options may come in
 * any order. The small helpers inside the loop share the current word, its split-off value and the
 * index, so fetching a value can move the loop on by one word.
 */
#include "host/common/HostOptions.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "host/common/HostInput.h"

using hostinput::echo;

namespace {

// A window side: from a thumbnail to beyond any screen.
constexpr long long kMinSide = 64;
// Also the first, rough limit for --banner-height.
constexpr long long kMaxSide = 8192;
// An hour is longer than any advertisement.
constexpr double kMaxInterstitialSeconds = 3600;
// A million random events are hours of play.
constexpr long long kMaxMonkeyEvents = 1000000;

// Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" leaves "960x2", which is
// no whole number and is refused. A missing side is an empty word and is refused too. w and h are
// written only when both sides are good.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto a = hostinput::wholeNumber(std::string_view(text).substr(0, x), kMinSide, kMaxSide);
    auto b = hostinput::wholeNumber(std::string_view(text).substr(x + 1), kMinSide, kMaxSide);
    if (!a || !b) return false;
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

// These two lists decide which names the --name=value form knows and whether they may have a
// value. A new option needs an entry here as well as a branch in parse(); -h is not listed and
// works only as a bare word.
const char* const kFlags[] = {"--headless", "--fullscreen", "--verbose", "--version", "--help"};
const char* const kValued[] = {"--script",
                               "--monkey",
                               "--events",
                               "--out",
                               "--resources",
                               "--writable-dir",
                               "--size",
                               "--banner-height",
                               "--interstitial-seconds",
                               "--restart-answer",
                               "--music",
                               "--sounds",
                               "--language"};

bool takesValue(const std::string& name) {
    return std::find(std::begin(kValued), std::end(kValued), name) != std::end(kValued);
}

bool knownOption(const std::string& name) {
    return takesValue(name) || std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
}

}  // namespace

// The limits and defaults in this text are written out by hand, so a change to the constants above
// or to the checks in parse() has to be repeated here.
const char* HostOptions::usage() {
    return "usage: sudsy [OPTION]...\n"
           "A bath, a face spa, dress-up and a photo for a baby, for small children.\n"
           "\n"
           "  --size WxH                  the game's picture, 64 to 8192 pixels a side (default 640x960,\n"
           "                              made smaller to fit the screen)\n"
           "  --fullscreen                start fullscreen\n"
           "  --music on|off              background music, kept for later starts\n"
           "  --sounds on|off             sound effects, kept for later starts\n"
           "  --resources DIR             the game's pictures and sounds (default: found beside the program)\n"
           "  --writable-dir DIR          where settings, the game's own pictures and its cache are kept\n"
           "  --banner-height N           a stand-in advert band, 0 to a quarter of the height\n"
           "  --interstitial-seconds S|never  a stand-in full-screen advert that lasts S seconds (default:\n"
           "                              none, the game goes on at once)\n"
           "  --restart-answer yes|no     headless: the answer to the play-again question\n"
           "  --headless --script FILE --out DIR           play a script with no window\n"
           "  --headless --monkey SEED [--events N] --out DIR  random play with no window\n"
           "  --language TAG              the grown-ups' words in this language (de, pt-BR, ...); by default\n"
           "                              the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); headless: English\n"
           "  --verbose                   debug lines on the terminal too (every touch, every message\n"
           "                              the game sends and receives)\n"
           "  --help, --version\n"
           "\n"
           "Every option with a value may also be written --option=value.\n"
           "\n"
           "Keys: F11 or Alt+Enter fullscreen, Ctrl+Q quit. The small button in the top-right corner\n"
           "opens the parents' corner (music, sounds, privacy) after a grown-up check.\n"
           "Settings: settings.json in --writable-dir, else $SUDSY_WRITABLE_DIR, else\n"
           "$XDG_CONFIG_HOME/sudsy/, else ~/.config/sudsy/ (moved there from ~/.local/share/sudsy/).\n"
           "The game's own pictures: likewise in $XDG_DATA_HOME/sudsy/, else ~/.local/share/sudsy/;\n"
           "compiled shaders in $XDG_CACHE_HOME/sudsy/, else ~/.cache/sudsy/.\n"
           "Photos: the Pictures folder (xdg-user-dir PICTURES) in Sudsy/, else ~/Pictures/Sudsy/.\n";
}

const char* HostOptions::version() {
    // SUDSY_VERSION must be a string literal, because the neighbouring pieces are joined when the
    // code is compiled.
    return "sudsy " SUDSY_VERSION "\n";
}

// True means the options hold together. False with a text in error is a refusal; false with an
// empty error means help or version was asked for, and versionAsked tells which. Members are set
// as the words are read, so after false they may be half filled. When an option with a value is
// repeated, the later one wins.
bool HostOptions::parse(int argc, char** argv, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = why;
        return false;
    };
    // Kept for the check after the loop, since --monkey may come later than --events.
    bool eventsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // --name=value says the same as --name value.
        std::optional<std::string> given;
        // Only words that begin with "--" are split, and only at the first "=", so "--out=a=b"
        // sets --out to "a=b".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            if (!knownOption(arg.substr(0, eq))) return refuse("unknown option '" + echo(arg) + "'");
            given = arg.substr(eq + 1);
            // The value has to be copied out before this cuts it off. From here on arg is the bare
            // name, which the branches below compare.
            arg.resize(eq);
            if (!takesValue(arg)) return refuse(arg + " takes no value");
        }
        // Takes the split-off value if there is one, else the next word, stepping i past it so
        // that the loop does not read it as an option. An empty value is refused in both forms, so
        // "--out=" fails just like a last word "--out". The next word is taken as it stands, which
        // lets "--banner-height -5" reach the range check and get its message.
        auto value = [&](std::string& out) {
            if (given) {
                out = *given;
            } else if (i + 1 < argc) {
                out = argv[++i];
            } else {
                out.clear();
            }
            if (out.empty()) {
                error = echo(arg) + " needs a value";
                return false;
            }
            return true;
        };
        auto bad = [&](const std::string& v, const char* what) {
            error = arg + " '" + echo(v) + "': " + what;
            return false;
        };
        std::string v;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--monkey") {
            if (!value(v)) return false;
            // The range is exactly that of uint32_t, so the cast below loses nothing.
            auto seed = hostinput::wholeNumber(v, 0, UINT32_MAX);
            if (!seed) return bad(v, "takes a seed, a whole number 0 to 4294967295");
            monkeySeed = static_cast<uint32_t>(*seed);
        } else if (arg == "--events") {
            if (!value(v)) return false;
            auto n = hostinput::wholeNumber(v, 1, kMaxMonkeyEvents);
            if (!n) return bad(v, "takes 1 to 1000000 events");
            monkeyEvents = static_cast<int>(*n);
            eventsGiven = true;
        } else if (arg == "--out") {
            if (!value(outDir)) return false;
        } else if (arg == "--resources") {
            if (!value(resources)) return false;
        } else if (arg == "--writable-dir") {
            if (!value(writableDir)) return false;
        } else if (arg == "--language") {
            if (!value(v)) return false;
            bool plain =
                v.size() <= 35 && std::all_of(v.begin(), v.end(), [](char c) {
                    // isalnum() is undefined for negative values, which a plain char may hold for
                    // bytes outside ASCII, hence the cast.
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '@';
                });
            if (!plain) return bad(v, "takes a language tag such as de, pt-BR or pt_BR.UTF-8");
            language = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, width, height)) return bad(v, "takes WxH, each side 64 to 8192 pixels, e.g. 640x960");
            sizeGiven = true;
        } else if (arg == "--banner-height") {
            if (!value(v)) return false;
            // Checked against the window height once every option is read.
            auto n = hostinput::wholeNumber(v, 0, kMaxSide);
            if (!n) return bad(v, "takes a whole number of pixels, up to a quarter of the window height");
            bannerHeight = static_cast<int>(*n);
        } else if (arg == "--interstitial-seconds") {
            if (!value(v)) return false;
            if (v == "never") {
                // Clears a number set by an earlier --interstitial-seconds, so the last one given
                // counts here too.
                interstitialSeconds.reset();
            } else if (auto s = hostinput::number(v, 0, kMaxInterstitialSeconds)) {
                interstitialSeconds = *s;
            } else {
                return bad(v, "takes 0 to 3600 seconds or 'never'");
            }
        } else if (arg == "--restart-answer") {
            if (!value(v)) return false;
            // Tested before the assignment below, which would otherwise take any word but yes as a
            // no.
            if (v != "yes" && v != "no") return bad(v, "takes yes or no");
            restartAnswer = v == "yes";
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--music" || arg == "--sounds") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") return bad(v, "takes on or off");
            (arg == "--music" ? musicOn : soundsOn) = v == "on";
        } else if (arg == "--version") {
            // Returns at once, so later words are not read and the checks after the loop do not
            // run: "--version --bogus" still asks for the version, while "--bogus --version" is
            // refused.
            versionAsked = true;
            error = "";
            return false;
        } else if (arg == "--help" || arg == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option '" + echo(arg) + "'";
            return false;
        }
    }
    // A taller banner leaves too little of the game to play in.
    if (bannerHeight > height / 4) {
        // The quarter is a whole-number division: a height of 960 allows up to 240, and so does
        // 963.
        return refuse("--banner-height " + std::to_string(bannerHeight) +
                      ": more than a quarter of the window height " + std::to_string(height));
    }
    if (monkeySeed && !script.empty()) return refuse("--script and --monkey do not go together");
    if (monkeySeed && !headless) return refuse("--monkey needs --headless");
    // Without a seed there is no random play for the count to limit.
    if (eventsGiven && !monkeySeed) return refuse("--events goes with --monkey");
    // A script together with a seed was refused above, so a headless run that gets past this has
    // exactly one of them, and a folder for its output.
    if (headless && ((script.empty() && !monkeySeed) || outDir.empty()))
        return refuse("--headless needs --script FILE or --monkey SEED, and --out DIR");
    return true;
}

#include "host/common/HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: sudsy [--size WxH] [--resources DIR] [--writable-dir DIR] [--banner-height N]\n"
           "             [--interstitial-seconds S|never] [--restart-answer yes|no]\n"
           "             [--headless --script FILE --out DIR]\n";
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--out") {
            if (!value(outDir)) return false;
        } else if (arg == "--resources") {
            if (!value(resources)) return false;
        } else if (arg == "--writable-dir") {
            if (!value(writableDir)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, width, height)) {
                error = "--size takes WxH, e.g. 640x960";
                return false;
            }
            sizeGiven = true;
        } else if (arg == "--banner-height") {
            double n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n != static_cast<int>(n)) {
                error = "--banner-height takes a whole number of pixels";
                return false;
            }
            bannerHeight = static_cast<int>(n);
        } else if (arg == "--interstitial-seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (v == "never") {
                interstitialSeconds.reset();
            } else if (parseNumber(v, s)) {
                interstitialSeconds = s;
            } else {
                error = "--interstitial-seconds takes seconds or 'never'";
                return false;
            }
        } else if (arg == "--restart-answer") {
            if (!value(v)) return false;
            if (v != "yes" && v != "no") {
                error = "--restart-answer takes yes or no";
                return false;
            }
            restartAnswer = v == "yes";
        } else if (arg == "--help" || arg == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (headless && (script.empty() || outDir.empty())) {
        error = "--headless needs --script FILE and --out DIR";
        return false;
    }
    return true;
}

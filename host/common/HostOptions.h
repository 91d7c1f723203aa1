#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Command-line options shared by the desktop window and the headless runner.
struct HostOptions {
    bool headless = false;
    std::string script;                  // headless: the script to run
    std::optional<uint32_t> monkeySeed;  // headless: seeded random play instead of a script
    int monkeyEvents = 1000;             // headless: how many random events
    std::string outDir;                  // headless: where the outputs go
    int width = 640;
    int height = 960;
    bool sizeGiven = false;
    std::string resources;    // another resource root
    std::string language;     // the grown-ups' words; empty: the system's (headless: English)
    std::string writableDir;  // another writable directory
    int bannerHeight = 0;     // 0: the banner request gets no answer
    // No advert to show, so the game goes on at once; a delay is for tests and demos.
    std::optional<double> interstitialSeconds = 0;  // empty: never answered
    bool restartAnswer = true;                      // headless: the answer to the restart dialog
    bool fullscreen = false;                        // desktop: start fullscreen
    bool verbose = false;                           // debug lines on the terminal too
    std::optional<bool> musicOn;                    // --music on|off: stored for this and later starts
    std::optional<bool> soundsOn;                   // --sounds on|off
    bool versionAsked = false;                      // --version: print it and end

    // Parses argv; on a bad option returns false and sets `error`.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
    static const char* version();
};

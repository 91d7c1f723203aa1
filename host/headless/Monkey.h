#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/common/Script.h"

// Random play for finding crashes, the same for the same seed. Most touches go where the running
// screen has its buttons and its rubbing areas (places read off the game's screens, in design
// units of 640 x 960, scaled to the window); the rest land anywhere, come unbalanced (a down with
// no up, an up or a move with no down), wait, send the game to the background, or are host
// answers, good, bad and broken.
class Monkey {
  public:
    // `bannerHeight` is the host's answer to the banner request: the screens that fit below the
    // banner are squeezed by it, and so are the places aimed at.
    Monkey(uint32_t seed, int width, int height, int bannerHeight);

    // The commands of the next event on the screen named `screen` (a class name, as
    // Sudsy_runningScreen gives it; any other name gets touches anywhere).
    std::vector<ScriptCommand> next(const std::string& screen);
    // Notes that `screen` was running.
    void saw(const std::string& screen);
    // "screens reached K/7 (privacy, main-menu, ...)", in the order they were first seen.
    std::string reached() const;

  private:
    struct Place;
    struct Screen;
    static const std::vector<Screen>& screens();
    static const Screen* find(const std::string& className);

    ScriptCommand atPlace(const Screen& screen);
    std::vector<ScriptCommand> longPress(const Screen* screen);
    std::vector<ScriptCommand> lifecycle();
    std::string hostAnswer();
    std::string randomJson(int depth);
    std::string randomNumber();
    std::string randomString();
    std::string broken(std::string text);

    double real(double lo, double hi);
    int whole(int lo, int hi);
    bool chance(double p) { return real(0, 1) < p; }
    float jitter(float by) { return static_cast<float>(real(-by, by)); }
    ScriptCommand touch(ScriptCommand::Kind kind, float x, float y) const;
    ScriptCommand anywhere(ScriptCommand::Kind kind);
    static ScriptCommand wait(double seconds);

    std::mt19937 random_;
    float width_;
    float height_;
    float fitY_;  // how much the fitted screens are squeezed below the banner
    std::vector<std::string> reached_;
};

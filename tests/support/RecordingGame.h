#pragma once

#include <string>
#include <vector>

#include "host/common/HostOverlay.h"

// The game's side of a HostOverlay that writes down what it gets: "down 320 480", "move ...",
// "up ...", "cancel", frame pixels rounded.
inline HostOverlay::Game recordingGame(std::vector<std::string>& touches) {
    auto note = [&touches](const char* what) {
        return [&touches, what](float x, float y) {
            touches.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x + 0.5f)) + " " +
                              std::to_string(static_cast<int>(y + 0.5f)));
        };
    };
    return {note("down"), note("move"), note("up"), [&touches] { touches.push_back("cancel"); }};
}

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/common/HostOverlay.h"

// The overlay every windowed host puts over the game's frame (the desktop window, the browser's
// canvas), wired to the game's touch and switch entries and to the shipped privacy notice.
class WindowOverlay {
  public:
    // An overlay for a frame of width x height pixels; `openPage` opens a page the gate let through.
    static std::unique_ptr<HostOverlay> make(int width, int height, std::function<void(const std::string&)> openPage);
};

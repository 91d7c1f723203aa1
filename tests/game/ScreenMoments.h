#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "MomentPlayer.h"

// The main moments of every screen, each reached by touches from a freshly started game, and
// the windows each is drawn on: the one table behind the reference pictures and docs/screens.
class ScreenMoments {
  public:
    struct Screen;
    // One moment on one window.
    struct Row {
        const Screen* screen = nullptr;
        int step = 0;  // the moment is reached after the screen's steps 0..step
        int width = 0;
        int height = 0;
        int banner = 0;  // pixels of banner answered before an activity scene; 0 for none

        // "bath-5-shower".
        std::string moment() const;
        // "bath-5-shower-1080x1920-banner96": the reference picture's file name, without ".png".
        std::string name() const;
        // Plays a game made for this row's window to the moment.
        void reach(MomentPlayer& player) const;
        // For gtest's messages.
        friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name(); }
    };

    static const std::vector<Row>& rows();
};

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Director.h"
#include "engine/platform/GLView.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60;

// Runs the real director with a 640x960 window and no renderer, one fixed 1/60 s frame at a time.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { setWindow(640, 960); }

    // Starts over with a window of that many pixels.
    static void setWindow(float width, float height) {
        engine::Director::reset();
        engine::GLView::shared().setFrameSize({width, height});
        engine::Director::shared().setOpenGLView(&engine::GLView::shared());
    }
    void TearDown() override { engine::Director::reset(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::shared().mainLoop(kFrame);
    }
    // Runs whole frames for the given number of seconds (rounded to the nearest frame).
    static void advance(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
};

}  // namespace testing_support

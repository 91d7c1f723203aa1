#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Utils.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
// Failure lines name the window size the test ran at, and points as points.
inline void PrintTo(const Size& size, std::ostream* os) {
    *os << size.width << "x" << size.height;
}
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
}  // namespace engine

// A scene test that runs on the design-sized window and on a 9:16 phone, where design units are
// not pixels, so every position it checks goes through the design-to-pixel conversion. Its touch
// helpers take design units; the harness's own take window pixels.
class WindowSizeTest : public ::testing::TestWithParam<engine::Size> {
  public:
    static inline const engine::Size kSizes[] = {{640, 960}, {1080, 1920}};
    static std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info) {
        return std::to_string(static_cast<int>(info.param.width)) + "x" +
               std::to_string(static_cast<int>(info.param.height));
    }

  protected:
    explicit WindowSizeTest(bool draw = false)
        : game({static_cast<int>(GetParam().width), static_cast<int>(GetParam().height), draw, 0}) {}

    // A design point in window pixels, as an unfitted screen places it.
    static engine::Point px(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }
    static engine::Point px(engine::Point p) { return px(p.x, p.y); }
    engine::Rect window() const { return {0, 0, GetParam().width, GetParam().height}; }
    // Where a node's box is drawn on the window, through every scale above it.
    static engine::Rect onWindow(const engine::Node* node) {
        const engine::Node* parent = node->parent();
        return parent ? parent->nodeToWorldTransform().apply(node->boundingBox()) : node->boundingBox();
    }
    static engine::Point centreOnWindow(const engine::Node* node) {
        engine::Rect r = onWindow(node);
        return {r.midX(), r.midY()};
    }
    // Hidden, transparent or wholly off the window.
    bool outOfSight(const engine::Node* node) const {
        return !node->isVisible() || node->opacity() == 0 || !window().intersectsRect(onWindow(node));
    }

    void tap(float x, float y) { tapAt(px(x, y)); }
    void tapAt(engine::Point p) { game.tap(p.x, p.y); }
    void down(float x, float y) { downAt(px(x, y)); }
    void downAt(engine::Point p) { game.down(p.x, p.y); }
    void move(float x, float y) { moveTo(px(x, y)); }
    void moveTo(engine::Point p) { game.move(p.x, p.y); }
    void up(float x, float y) { upAt(px(x, y)); }
    void upAt(engine::Point p) { game.up(p.x, p.y); }
    void drag(float x1, float y1, float x2, float y2, int steps) {
        engine::Point a = px(x1, y1), b = px(x2, y2);
        game.drag(a.x, a.y, b.x, b.y, steps);
    }
    // A shelf button, its pulse factor, and the play that brings its step.
    struct ToolPulse {
        const char* name;
        const engine::Node* button;
        float factor;
        std::function<void()> reach;
    };
    // Plays to each step in turn and runs one whole pulse of its button (0.4 s wait, 0.4 s up,
    // 0.4 s down): from exactly its resting size to `factor` times it and back.
    void expectToolPulses(const std::vector<ToolPulse>& steps) {
        for (const ToolPulse& step : steps) {
            float rest = step.button->scaleX();
            step.reach();
            float least = rest, most = rest;
            for (int frame = 0; frame < 78; ++frame) {
                game.frames(1);
                least = std::min(least, step.button->scaleX());
                most = std::max(most, step.button->scaleX());
            }
            EXPECT_NEAR(most / rest, step.factor, 1e-4) << step.name;
            EXPECT_FLOAT_EQ(least, rest) << step.name;
        }
    }
    // Stores a banner of that height as the host's answer would, for the screens built next.
    void bannerOf(int pixels) {
        game.settings().setBoolForKey("scaleY", true);
        game.settings().setIntegerForKey("adData", pixels);
    }

    GameHarness game;
};

#include "host/common/Letterbox.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    int windowW, windowH;
    Letterbox::Rect placed;  // where a 640x960 frame lands
};

// A 640x960 frame in windows of every shape: exact, larger, wide (bars left and right), tall
// (bars above and below), tiny.
const Shape kShapes[] = {
    {640, 960, {0, 0, 640, 960}},    {1280, 1920, {0, 0, 1280, 1920}},  {1000, 700, {266.6667f, 0, 466.6667f, 700}},
    {640, 1200, {0, 120, 640, 960}}, {1920, 1080, {600, 0, 720, 1080}}, {64, 64, {10.6667f, 0, 42.6667f, 64}},
};

TEST(LetterboxTest, TheFrameKeepsItsAspectCentredAndPointsMapBothWays) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.windowW) + "x" + std::to_string(s.windowH));
        Letterbox box(640, 960, s.windowW, s.windowH);
        const Letterbox::Rect& r = box.frameInWindow();
        EXPECT_NEAR(r.x, s.placed.x, 1e-3);
        EXPECT_NEAR(r.y, s.placed.y, 1e-3);
        EXPECT_NEAR(r.width, s.placed.width, 1e-3);
        EXPECT_NEAR(r.height, s.placed.height, 1e-3);
        // The frame's corners and a middle point go there and back.
        for (Letterbox::Point f : {Letterbox::Point{0, 0}, {640, 960}, {320, 480}, {100, 900}}) {
            Letterbox::Point w = box.toWindow(f);
            std::optional<Letterbox::Point> back = box.toFrame(w);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, f.x, 1e-2);
            EXPECT_NEAR(back->y, f.y, 1e-2);
        }
    }
}

TEST(LetterboxTest, APointInABarIsOnNoFrame) {
    Letterbox wide(640, 960, 1920, 1080);  // bars 600 px wide on both sides
    EXPECT_FALSE(wide.toFrame({300, 540}));
    EXPECT_FALSE(wide.toFrame({1700, 540}));
    EXPECT_TRUE(wide.toFrame({960, 540}));
    Letterbox tall(640, 960, 640, 1200);  // bars 120 px tall above and below
    EXPECT_FALSE(tall.toFrame({320, 60}));
    EXPECT_FALSE(tall.toFrame({320, 1150}));
    std::optional<Letterbox::Point> in = tall.toFrame({320, 130});
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->y, 10, 1e-3);
}

}  // namespace

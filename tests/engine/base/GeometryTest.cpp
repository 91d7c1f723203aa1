#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using engine::Point;
using engine::Rect;

namespace {

// A box holds its whole outline: a tap on a button's last column or row is a tap on the button.
TEST(GeometryTest, ARectContainsItsEdgesAndNothingPastThem) {
    const Rect box(10, 20, 100, 50);
    struct Case {
        Point p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 45}, true},           {{110, 45}, true},      {{60, 20}, true},      {{60, 70}, true},
        {{10, 20}, true},           {{110, 70}, true},      {{110, 20}, true},     {{10, 70}, true},
        {{9.99f, 45}, false},       {{110.01f, 45}, false}, {{60, 19.99f}, false}, {{60, 70.01f}, false},
        {{110.01f, 70.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.containsPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

}  // namespace

/*
 * Renders scene transitions into a headless view and checks single pixels part way through. Each
 * row of a table pairs a factory with a progress value and some probe points. For every row a red
 * scene is started, replaced by the transition to a blue one, and the main loop is stepped until
 * that progress is reached; then the view is drawn and read back. The director is shared by the
 * rows, so each row gives it a new renderer and a new red scene first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRenderer.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

constexpr int kW = 240;
constexpr int kH = 320;

RefPtr<Scene> filledScene(Pixel colour) {
    auto scene = Scene::create();
    // The texture is as large as the view and hangs from its corner, so a probe finds this colour
    // anywhere until a transition moves, dims or covers it.
    auto fill = Sprite::createWithTexture(solidTexture(kW, kH, colour));
    fill->setAnchorPoint({0, 0});
    scene->addChild(fill);
    return scene;
}

TEST(TransitionsTest, EachTransitionShowsBothScenesAsItRuns) {
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // Half of 255 is 127.5, hence 128; the probes allow a difference of 3 for such rounding.
    const Pixel darkRed{128, 0, 0, 255}, darkBlue{0, 0, 128, 255};
    struct Probe {
        int x, y;
        Pixel expected;
    };
    struct Case {
        const char* name;
        std::function<RefPtr<TransitionScene>(Scene*)> make;
        double progress;
        std::vector<Probe> probes;  // the old scene is red, the new one blue
    };
    const Case cases[] = {
        {"fade, first half", [](Scene* s) { return TransitionFade::create(1, s); }, 0.25, {{120, 160, darkRed}}},
        {"fade, second half", [](Scene* s) { return TransitionFade::create(1, s); }, 0.75, {{120, 160, darkBlue}}},
        {"flip, old turning away",
         [](Scene* s) { return TransitionFlipX::create(1, s); },
         0.25,
         {{120, 160, red}, {80, 160, red}, {20, 160, black}, {220, 160, black}}},
        {"flip, new turning in",
         [](Scene* s) { return TransitionFlipX::create(1, s); },
         0.75,
         {{120, 160, blue}, {20, 160, black}, {220, 160, black}}},
        {"tiles, top rows gone first",
         [](Scene* s) { return TransitionFadeDown::create(1, s); },
         0.5,
         {{120, 310, blue}, {120, 10, red}}},
        {"move in from the left",
         [](Scene* s) { return TransitionMoveInL::create(1, s); },
         0.5,
         {{60, 160, blue}, {180, 160, red}}},
        {"move in from the right",
         [](Scene* s) { return TransitionMoveInR::create(1, s); },
         0.5,
         {{60, 160, red}, {180, 160, blue}}},
        {"slide in from the right",
         [](Scene* s) { return TransitionSlideInR::create(1, s); },
         0.5,
         {{60, 160, red}, {180, 160, blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRenderer gl(kW, kH);
        ASSERT_TRUE(gl.ok());
        Director& d = Director::shared();
        d.runWithScene(filledScene(red));
        // One frame with the red scene running comes first, so the transition has an old scene to
        // leave.
        d.mainLoop(1.0f / 60);
        RefPtr<TransitionScene> t = c.make(filledScene(blue));
        d.replaceScene(t);
        // With a duration of 1, progress 0.25 is about 15 frames. The small tolerance keeps a
        // value rounded to just under the target from costing one more frame.
        while (t->progress() + 1e-9 < c.progress)
            d.mainLoop(1.0f / 60);
        gl.draw();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(gl.pixel(p.x, p.y).near(p.expected, 3))
                << "at " << p.x << "," << p.y << ": " << gl.pixel(p.x, p.y);
    }
}

}  // namespace

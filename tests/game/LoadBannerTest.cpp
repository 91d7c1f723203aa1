/*
 * Tests how a menu asks the host for a banner height and shrinks to leave room for it at the top.
 * The height is kept in the "adData" setting, and the "scaleY" flag says that it is known. A test
 * either stores these beforehand or sends the host's answer as JSON, then checks the layer's
 * scale, the settings and the number of log lines.
 */
#include "loadBanner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "support/GameServicesTest.h"

using namespace engine;
using testing_support::GameServicesTest;

namespace {

class LoadBannerTest : public GameServicesTest {
  protected:
    // Puts the banner in a running scene, makes its request and runs a frame. The returned
    // reference keeps the banner alive even if its scene goes.
    RefPtr<loadBanner> showBanner() {
        auto scene = Scene::create();
        auto banner = loadBanner::create();
        scene->addChild(banner);
        Director::shared().runWithScene(scene);
        banner->loadBannerAd(banner);
        frames(1);
        return banner;
    }
};

TEST_F(LoadBannerTest, AsksForABannerAndFitsWhenTheHostAnswers) {
    setWindow(1080, 1920);
    auto banner = showBanner();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
    EXPECT_EQ(PlatformBridge::callbackCount("returnFromBanner"), 1u);
    EXPECT_EQ(banner->scaleY(), 1);

    PlatformBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})");
    frames(1);
    EXPECT_TRUE(settings().getBoolForKey("scaleY"));
    // The scale is the share of the window left over: 1 - 100 / 1920 = 0.947917.
    EXPECT_NEAR(banner->scaleY(), 1 - 100.0f / 1920, 1e-6);
    // Scaling about the bottom-left corner keeps the lower edge in place, so all the freed space
    // is at the top.
    EXPECT_EQ(banner->anchorPoint(), (Point{0, 0}));
    EXPECT_EQ(banner->scaleX(), 1);
    // Content ends 100 pixels below the top edge.
    EXPECT_NEAR(banner->boundingBox().maxY(), 1820, 1e-3);
    EXPECT_TRUE(logged("ad size form java 100.000000"));
    EXPECT_TRUE(logged("device scene height 1920"));
    EXPECT_TRUE(logged("scale of scene 0.947917"));
}

TEST_F(LoadBannerTest, AKnownBannerFitsAtOnceWithoutARequest) {
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 96);
    auto banner = showBanner();
    EXPECT_TRUE(sent.empty());
    // 96 of 960 pixels is a tenth of the height, which leaves 0.9.
    EXPECT_NEAR(banner->scaleY(), 0.9f, 1e-6);
}

TEST_F(LoadBannerTest, AnAnswerForACoveredMenuWaitsButItsHeightIsStoredAtOnce) {
    auto banner = showBanner();
    Director::shared().pushScene(Scene::create());
    frames(1);
    PlatformBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"80"}})");
    // An uncovered menu is fitted within one frame of the answer; the long run here shows that a
    // covered one is not merely late.
    frames(60);
    EXPECT_EQ(settings().getIntegerForKey("adData"), 80);
    EXPECT_FALSE(settings().getBoolForKey("scaleY")) << "not applied under the pushed scene";
    EXPECT_EQ(banner->scaleY(), 1);
}

TEST_F(LoadBannerTest, HeightsOutsideTheWindowAreClamped) {
    struct Case {
        int stored;
        float scale;
        bool logsClamp;
    };
    // Heights are held to 0 through 959, one less than the window, so the scale never reaches
    // zero: 960 and 5000 both end at 1 / 960, and -40 ends at 1. Clamping adds a fourth log line
    // to the usual three.
    const Case cases[] = {
        {0, 1, false}, {959, 1.0f / 960, false}, {960, 1.0f / 960, true}, {5000, 1.0f / 960, true}, {-40, 1, true}};
    settings().setBoolForKey("scaleY", true);
    for (const Case& c : cases) {
        log.clear();
        settings().setIntegerForKey("adData", c.stored);
        // A new layer for each case, so no scale carries over from the one before.
        auto layer = Layer::create();
        loadBanner::fitBelowBanner(layer);
        EXPECT_NEAR(layer->scaleY(), c.scale, 1e-6) << c.stored;
        EXPECT_GT(layer->scaleY(), 0) << c.stored;
        EXPECT_EQ(log.size(), c.logsClamp ? 4u : 3u) << c.stored;
    }
}

// The host's answer as text: only a whole number of pixels up to a quarter of the window is a
// banner height; anything else is refused with one log line and leaves everything as it was.
TEST_F(LoadBannerTest, OnlyAWholeNumberUpToAQuarterOfTheWindowIsABannerHeight) {
    // No case sends 7, so finding it afterwards proves that the stored height was left alone.
    const int before = 7;
    struct Case {
        const char* bundleid;  // null: the answer has no parameters
        bool taken;
        int adData;
        float scale;
    };
    // A quarter of 960 is 240, so 240 is taken and gives 0.75, while 241 is refused. Signs, spaces
    // and units are refused even around a good number, and 99999999999 is too large for a 32-bit
    // int.
    const Case cases[] = {
        {"96", true, 96, 0.9f},      {"0", true, 0, 1},
        {"240", true, 240, 0.75f},   {"241", false, before, 1},
        {"960", false, before, 1},   {"-5", false, before, 1},
        {"abc", false, before, 1},   {"99999999999", false, before, 1},
        {"96px", false, before, 1},  {" 96", false, before, 1},
        {"+96", false, before, 1},   {"", false, before, 1},
        {nullptr, false, before, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleid ? c.bundleid : "no bundleid");
        setWindow(640, 960);  // the last case's menu goes, and its registration with it
        // With the flag still set from an earlier case, the banner would be fitted at once from
        // the stored height.
        settings().setBoolForKey("scaleY", false);
        settings().setIntegerForKey("adData", before);
        auto banner = showBanner();
        // Cleared after the request, so only lines caused by the answer are counted.
        log.clear();
        std::string params =
            c.bundleid ? R"(,"calling_method_params":{"bundleid":")" + std::string(c.bundleid) + "\"}" : "";
        PlatformBridge::receive(R"({"calling_method_name":"returnFromBanner")" + params + "}");
        frames(1);
        EXPECT_EQ(settings().getIntegerForKey("adData"), c.adData);
        EXPECT_EQ(settings().getBoolForKey("scaleY"), c.taken);
        EXPECT_NEAR(banner->scaleY(), c.scale, 1e-6);
        // Besides the answer itself: the three lines of the fitting, or the one of the refusal.
        EXPECT_EQ(log.size(), c.taken ? 4u : 2u);
    }
}

// Without the flag the layer keeps its scale and its centred anchor, and nothing is logged. This
// differs from a known height of 0, which also gives scale 1 but does log the fitting.
TEST_F(LoadBannerTest, NoBannerKnownMeansNoFitting) {
    auto layer = Layer::create();
    loadBanner::fitBelowBanner(layer);
    EXPECT_EQ(layer->scaleY(), 1);
    EXPECT_EQ(layer->anchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_TRUE(log.empty());
}

}  // namespace

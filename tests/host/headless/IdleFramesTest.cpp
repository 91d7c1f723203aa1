// Over a whole play-through, a frame the game leaves undrawn would have looked like the one the
// host keeps showing, and one drawn only where it changed looks like one drawn whole: the game
// misses no change on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "host/common/HostOptions.h"
#include "host/common/Script.h"
#include "host/headless/HeadlessHost.h"
#include "jni/NativeEntries.h"
#include "support/TempDir.h"

namespace {

// Pixels of two frames whose colour differs on some channel.
size_t pixelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return a.size() / 4 + 1;
    size_t apart = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        bool far = false;
        for (int c = 0; c < 4; ++c)
            far = far || a[i + c] != b[i + c];
        apart += far;
    }
    return apart;
}

TEST(IdleFramesTest, AnUndrawnFrameOfAPlayThroughLooksLikeTheOneShown) {
#if defined(__SANITIZE_ADDRESS__)
    // Every frame of a play-through read back twice takes six minutes under the address
    // sanitizer; what it compares is pixels, which the plain build draws the same.
    GTEST_SKIP() << "pixels only: run in the plain build";
#endif
    std::ifstream in(std::string(SUDSY_SOURCE_DIR) + "/tests/game/scripts/play-through.txt");
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text.str(), error)) << error;

    testing_support::TempDir dir("idle-frames");
    HostOptions options;
    options.headless = true;
    options.outDir = (dir.path() / "out").string() + "/";
    options.restartAnswer = true;
    HeadlessHost host(options, script);
    ASSERT_TRUE(host.start());
    Sudsy_setDrawEveryNthFrame(1);
    engine::Renderer* renderer = engine::Director::shared().renderer();
    ASSERT_NE(renderer, nullptr);

    std::map<std::string, int> drawn, idle;
    std::vector<std::string> missed;
    host.setFrameWatcher([&] {
        std::string screen = Sudsy_runningScreen();
        bool wasDrawn = Sudsy_frameDrawn() != 0;
        ++(wasDrawn ? drawn : idle)[screen];
        // What the host shows, against the frame drawn whole now: not one level apart.
        std::vector<uint8_t> shown = renderer->readPixels();
        renderer->drawNextFrameWhole();
        engine::Director::shared().drawScene();
        size_t apart = pixelsApart(shown, renderer->readPixels());
        if (apart > 0 && missed.size() < 10)
            missed.push_back(screen + (wasDrawn ? " (drawn where it changed)" : " (not drawn)") + " at " +
                             std::to_string(Sudsy_gameTime()) + " s: " + std::to_string(apart) + " pixels");
    });
    host.play(script);
    host.shutdown();

    EXPECT_TRUE(missed.empty()) << "changes on screen that were not drawn:\n"
                                << [&] {
                                       std::string all;
                                       for (const std::string& m : missed)
                                           all += "  " + m + "\n";
                                       return all;
                                   }();
    // Every screen was reached, and the still moments of the menus drew nothing.
    for (const char* screen : {"Policy", "MainMenu", "SelectionScene", "GamePlayScenebath", "GamePlaySceneSpa_1",
                               "GamePlaySceneDress", "SavePhotoScene"})
        EXPECT_GT(drawn[screen], 0) << screen;
    EXPECT_GT(idle["MainMenu"], 30);
    int idleFrames = 0, frames = 0;
    for (auto& [screen, n] : idle)
        idleFrames += n;
    for (auto& [screen, n] : drawn)
        frames += n;
    frames += idleFrames;
    RecordProperty("idle-frames", idleFrames);
    RecordProperty("frames", frames);
    std::printf("idle frames %d of %d;", idleFrames, frames);
    for (auto& [screen, n] : idle)
        std::printf(" %s %d/%d", screen.c_str(), n, n + drawn[screen]);
    std::printf("\n");
}

}  // namespace

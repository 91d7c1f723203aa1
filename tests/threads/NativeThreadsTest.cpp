// A phone app calls some entries from its UI thread (an advert's or a dialog's answer, a touch,
// a trip to the background) while its drawing thread runs the frames. The game, booted through
// its native entries, takes four such threads for 10,000 frames: what they send runs on the
// drawing thread at its next frame, and what only the drawing thread may do is refused to them.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/UserDefault.h"
#include "jni/NativeEntries.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class NativeThreadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Sudsy_shutdown();
        FileUtils::setWritablePath(dir.dir());
        UserDefault::resetShared();
        old = Log::setSink([this](const std::string& line) { log.push_back(line); });  // Log holds a lock
        AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
        MessageBox::setHandler([](const std::string&, const std::string&) {});
        Sudsy_onLoad(nullptr);
        Sudsy_setHostReceive([](const char*, void* self) { ++static_cast<NativeThreadsTest*>(self)->sent; }, this);
        // No GL context: the game runs without pictures, which is all these calls need.
        Sudsy_surfaceCreated(640, 960);
        Sudsy_frame(kFrame);
    }
    void TearDown() override {
        Sudsy_shutdown();
        MessageBox::setHandler(nullptr);
        Log::setSink(old);
        FileUtils::setWritablePath("");
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log)
            n += line.find(text) != std::string::npos;
        return n;
    }

    testing_support::TempDir dir{"threads"};
    Log::Sink old;
    std::vector<std::string> log;
    int sent = 0;  // on the drawing thread only
};

TEST_F(NativeThreadsTest, FourThreadsSendingForTenThousandFramesRunTheirCallsOnTheDrawingThread) {
    constexpr int kFrames = 10000;
    const char* messages[] = {
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"48"}})",
        R"({"calling_method_name":"returnFromAD"})",
        R"({"calling_method_name":"restartAlertCallBack"})",
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"many"}})",
        "{broken",
    };
    // The threads and the frames take turns, about 20 rounds of calls a frame: no more than a
    // UI thread makes, and every frame has some waiting for it. A turn is kTurn frames.
    constexpr int kTurn = 8;
    std::mutex pace;
    std::condition_variable turn;
    bool playing = true;
    int sends = 0, frames = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (unsigned i = t;; ++i) {
                float x = static_cast<float>(i * 37 % 640), y = static_cast<float>(i * 53 % 960);
                Sudsy_receiveMessage(messages[i % 5]);
                Sudsy_touchDown(x, y);
                Sudsy_touchMove(x + 5, y + 5);
                Sudsy_touchUp(x + 5, y + 5);
                if (i % 7 == 0) Sudsy_touchCancel();
                if (i % 11 == 0) {
                    Sudsy_enterBackground();
                    Sudsy_enterForeground();
                }
                if (i % 1000 == 0) Sudsy_setSoundsOn(i % 2000 == 0);  // each a settings write
                std::unique_lock<std::mutex> hold(pace);
                if (++sends == 20 * frames) turn.notify_all();  // the frames may go on
                turn.wait(hold, [&] { return !playing || sends <= 20 * (frames + kTurn); });
                if (!playing) return;
            }
        });
    }
    for (int f = 0; f < kFrames; ++f) {
        if (f % kTurn == 0) {
            std::unique_lock<std::mutex> hold(pace);
            turn.wait(hold, [&] { return sends >= 20 * frames; });
        }
        Sudsy_frame(kFrame);
        std::lock_guard<std::mutex> hold(pace);
        ++frames;
        if (frames % kTurn == 0) turn.notify_all();
    }
    {
        std::lock_guard<std::mutex> hold(pace);
        playing = false;
    }
    turn.notify_all();
    for (auto& thread : threads)
        thread.join();
    Sudsy_enterForeground();  // the last trip may have ended in the background

    // The banner answers came through: the height the other threads sent is stored.
    Sudsy_frame(kFrame);
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("adData"), 48);
    EXPECT_GE(sends, 20 * (kFrames - kTurn));
    double before = Sudsy_gameTime();
    Sudsy_frame(kFrame);
    EXPECT_GT(Sudsy_gameTime(), before) << "the game runs on";
}

TEST_F(NativeThreadsTest, AnotherThreadsCallWaitsForTheNextFrameAndItsFramesAreRefused) {
    double t0 = Sudsy_gameTime();
    std::thread([] {
        Sudsy_setSoundsOn(0);
        Sudsy_frame(kFrame);
        Sudsy_surfaceCreated(320, 480);
        Sudsy_saveScreenshot("never.png");
        EXPECT_STREQ(Sudsy_runningScreen(), "");
        Sudsy_shutdown();
    }).join();
    EXPECT_EQ(Sudsy_soundsOn(), 1) << "not run on the other thread";
    EXPECT_EQ(Sudsy_gameTime(), t0) << "its frame was refused";
    for (const char* entry : {"frame", "surfaceCreated", "saveScreenshot", "runningScreen", "shutdown"})
        EXPECT_EQ(
            count(std::string("[native] ") + entry + " refused: called from a thread other than the drawing thread"), 1)
            << entry;
    Sudsy_frame(kFrame);
    EXPECT_EQ(Sudsy_soundsOn(), 0) << "run at the next frame";
    EXPECT_STREQ(Sudsy_runningScreen(), "Policy") << "the game was not ended";
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace

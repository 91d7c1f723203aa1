/*
 * Checks on which frames node timers fire, by logging the director's frame count at each call. The
 * fixture puts one Ticker in a running scene and remembers the frame count after set-up as base;
 * firedFrames() subtracts it, so 1 is the first frame a test runs. At 60 frames a second an
 * interval of 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A node whose timer records the frames it fires on.
class Ticker : public Node {
  public:
    static RefPtr<Ticker> create() { return makeRef<Ticker>(); }
    void tick(float) { fired.push_back(Director::shared().frameCount()); }
    void other() { ++others; }
    std::vector<uint64_t> fired;
    int others = 0;
};

class SchedulerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        ticker = Ticker::create();
        scene->addChild(ticker);
        Director::shared().runWithScene(scene);
        frames(1);
        // Taken after the first frame, so that set-up does not count towards the expected frame
        // numbers.
        base = Director::shared().frameCount();
    }
    std::vector<uint64_t> firedFrames() const {
        std::vector<uint64_t> out;
        for (auto f : ticker->fired)
            out.push_back(f - base);
        return out;
    }
    RefPtr<Scene> scene;
    RefPtr<Ticker> ticker;
    uint64_t base = 0;
};

TEST_F(SchedulerTest, IntervalRepeatAndFirstDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> expected;
    };
    // A delay replaces the first interval and is not added to it: 0.15 s is 9 frames, then one
    // second more gives 69. With no delay the first call comes after a full interval. Interval 0
    // with repeat 3 makes four calls and then stays silent for the other 176 frames.
    const Case cases[] = {
        {0.5f, Scheduler::kRepeatForever, 0, {30, 60, 90, 120, 150, 180}},
        {1.0f, 2, 0, {60, 120, 180}},  // repeat 2 = three calls
        {1.0f, Scheduler::kRepeatForever, 0.15f, {9, 69, 129}},
        {1.0f, 10000, 0.3f, {18, 78, 138}},
        {0, 3, 0, {1, 2, 3, 4}},  // every frame
    };
    for (const Case& c : cases) {
        ticker->fired.clear();
        // The frame count keeps rising from case to case, so each one measures from its own start.
        base = Director::shared().frameCount();
        ticker->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
        frames(180);
        EXPECT_EQ(firedFrames(), c.expected) << "interval " << c.interval << " delay " << c.delay;
        ticker->unschedule(&Ticker::tick);
    }
}

TEST_F(SchedulerTest, SchedulingAgainKeepsOneTimer) {
    ticker->schedule(&Ticker::tick, 0.5f);
    frames(10);
    // The second call keeps the time already run: the timer still fires at 30, where a restart
    // would give 40 and a second timer would add entries.
    ticker->schedule(&Ticker::tick, 0.5f);
    frames(170);
    EXPECT_EQ(firedFrames(), (std::vector<uint64_t>{30, 60, 90, 120, 150, 180}));
}

TEST_F(SchedulerTest, UnscheduleStopsOnlyThatTimer) {
    ticker->schedule(&Ticker::tick, 0.5f);
    ticker->schedule(&Ticker::other, 0.5f);
    frames(30);
    ticker->unschedule(&Ticker::tick);
    frames(60);
    EXPECT_EQ(ticker->fired.size(), 1u);
    // The other timer fires at frames 30, 60 and 90, two of them after its neighbour was stopped.
    EXPECT_EQ(ticker->others, 3);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
    EXPECT_TRUE(ticker->isScheduled(&Ticker::other));
}

TEST_F(SchedulerTest, ACoveredScenesTimersPauseAndResume) {
    ticker->schedule(&Ticker::tick, 1.0f);
    frames(30);
    Director::shared().pushScene(Scene::create());
    frames(600);  // covered for ten seconds: nothing fires, nothing is lost
    EXPECT_TRUE(ticker->fired.empty());
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    Director::shared().popScene();
    frames(1);  // the pop happens at the end of this frame
    frames(30);
    // The push, like the pop, takes effect at the end of its frame, so the timer has run 31 frames
    // when it is covered. It runs again from frame 632 and needs 29 more, which ends at 660.
    EXPECT_EQ(firedFrames(), (std::vector<uint64_t>{660}));
}

TEST_F(SchedulerTest, TimersEndWithTheirNode) {
    ticker->schedule(&Ticker::tick, 0.1f);
    ticker->removeFromParent();
    // The fixture's own reference must go too, or the node would live on outside the tree.
    ticker = nullptr;
    frames(60);
    EXPECT_EQ(Director::shared().scheduler().timerCount(), 0u);
}

}  // namespace

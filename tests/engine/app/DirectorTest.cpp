/*
 * Drives the shared director through scene changes and odd frame times and checks which scene
 * runs, what is kept or released, and how much time is counted. A change is asked for first and
 * takes effect as frames run, so the tests spend frames between asking and checking; a transition
 * needs one frame to start and then its duration at 60 frames a second. Two small scene classes
 * report their destruction and their entering and leaving.
 */
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include <limits>

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A scene that says when it goes away.
class Watched : public Scene {
  public:
    static RefPtr<Watched> create(bool* gone) {
        RefPtr<Watched> s = makeRef<Watched>();
        s->gone_ = gone;
        return s;
    }
    ~Watched() override {
        // gone_ is null until create() has set it, which is why the pointer is tested first.
        if (gone_) *gone_ = true;
    }

  private:
    bool* gone_ = nullptr;
};

// A scene that counts how often it is entered and left.
class Counted : public Scene {
  public:
    static RefPtr<Counted> create() { return makeRef<Counted>(); }
    void onEnter() override {
        // Scene does the real entering and has to be called; the counter only records that it
        // happened.
        Scene::onEnter();
        ++entered;
    }
    void onExit() override {
        Scene::onExit();
        ++left;
    }
    int entered = 0;
    int left = 0;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, PushKeepsTheOldSceneAliveAndPaused) {
    bool gone = false;
    auto first = Watched::create(&gone);
    auto mover = Node::create();
    first->addChild(mover);
    Director::shared().runWithScene(first);
    frames(1);
    mover->runAction(MoveTo::create(2.0, {200, 0}));
    frames(30);
    Director::shared().pushScene(TransitionMoveInR::create(1.0, Scene::create()));
    Scene* raw = first.get();
    // From here on the director's stack is what keeps the scene alive; the raw pointer holds no
    // reference.
    first = nullptr;
    frames(61);  // the transition runs its second; the old scene keeps moving during it
    EXPECT_FALSE(gone);
    EXPECT_FALSE(raw->isRunning());
    float x = mover->position().x;
    // The move has run 30 frames before the push and 61 after it, 91 of its 120.
    EXPECT_NEAR(x, 200 * 91.0f / 120, 1);
    // Enough frames for the 29 left of the move, so a scene that was not paused would reach 200.
    frames(120);
    EXPECT_EQ(mover->position().x, x) << "paused under the new scene";
    EXPECT_EQ(Director::shared().sceneStack().size(), 2u);
}

TEST_F(DirectorTest, ReplaceReleasesTheOldSceneWhenItsTransitionEnds) {
    bool gone = false;
    auto first = Watched::create(&gone);
    Director::shared().runWithScene(first);
    frames(1);
    first = nullptr;
    auto second = Scene::create();
    Director::shared().replaceScene(TransitionFade::create(0.5, second));
    // The fade lasts 1 + 30 frames: at 29 it still shows the old scene, at 31 it is over.
    frames(29);
    EXPECT_FALSE(gone) << "still shown during the fade";
    frames(2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(Director::shared().runningScene(), second.get());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

// A replaced scene is done with: its timers and actions go with it, so a node of it that the game
// puts into the next scene does not start doing the old scene's work again.
TEST_F(DirectorTest, AReplacedScenesTimersAndActionsEndWithIt) {
    for (bool withTransition : {false, true}) {
        SCOPED_TRACE(withTransition ? "through a fade" : "at once");
        Director::reset();
        auto first = Scene::create();
        auto kept = Node::create();
        first->addChild(kept);
        Director::shared().runWithScene(first);
        frames(1);
        int ticks = 0;
        int beats = 0;
        kept->scheduleFunction(
            "tick", [&ticks](float) { ++ticks; }, 0, Scheduler::kRepeatForever, 0);
        kept->runAction(
            RepeatForever::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&beats] { ++beats; })})));
        frames(12);
        // Counters that never moved would also stand still at the end, so both have to be seen
        // running first.
        ASSERT_GT(ticks, 0);
        ASSERT_GT(beats, 0);
        auto second = Scene::create();
        if (withTransition) {
            Director::shared().replaceScene(TransitionFade::create(0.5, second));
        } else {
            Director::shared().replaceScene(second);
        }
        // Outlasts the fade's 31 frames, so both cases are past the change.
        frames(40);
        ASSERT_EQ(Director::shared().runningScene(), second.get());
        EXPECT_EQ(kept->numberOfRunningActions(), 0u);
        EXPECT_FALSE(kept->isScheduledKey("tick"));
        // The kept reference lets the node outlive its place in the old scene. In a running scene
        // it would take up again whatever it still had, and the 30 frames below are room for five
        // beats of 0.1 s.
        kept->removeFromParent();
        second->addChild(kept);
        int ticksThen = ticks, beatsThen = beats;
        frames(30);
        EXPECT_EQ(ticks, ticksThen);
        EXPECT_EQ(beats, beatsThen);
    }
}

TEST_F(DirectorTest, TransitionsTakeTheirDuration) {
    struct Case {
        const char* name;
        RefPtr<TransitionScene> (*make)(double, Scene*);
        double seconds;
    };
    const Case cases[] = {
        {"fade", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionFade::create(s, n); }, 0.5},
        {"flip", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionFlipX::create(s, n); }, 0.9},
        {"tiles", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionFadeDown::create(s, n); }, 1.0},
        {"move left", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionMoveInL::create(s, n); },
         0.5},
        {"move right", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionMoveInR::create(s, n); },
         1.0},
        {"slide", [](double s, Scene* n) -> RefPtr<TransitionScene> { return TransitionSlideInR::create(s, n); }, 0.5},
    };
    Director::shared().runWithScene(Scene::create());
    frames(1);
    for (const Case& c : cases) {
        auto next = Scene::create();
        Director::shared().replaceScene(c.make(c.seconds, next));
        frames(1);  // the transition starts at the end of this frame
        // 0.5 s is 30, 0.9 s is 54 and 1.0 s is 60. With the starting frame, the transition is
        // still on after n frames and done after n + 1. The cast cuts off fractions, so a new case
        // needs a duration of whole frames.
        int n = static_cast<int>(c.seconds * 60);
        frames(n - 1);
        EXPECT_NE(Director::shared().runningScene(), next.get()) << c.name;
        // Touches stay off while the transition runs and are back in the frame that ends it.
        EXPECT_FALSE(Director::shared().touchDispatcher().isEnabled()) << c.name;
        frames(1);
        EXPECT_EQ(Director::shared().runningScene(), next.get()) << c.name;
        EXPECT_TRUE(Director::shared().touchDispatcher().isEnabled()) << c.name;
    }
}

TEST_F(DirectorTest, TheFirstFrameAfterStartAnimationCarriesNoTime) {
    Director::shared().runWithScene(Scene::create());
    frames(10);
    double before = Director::shared().totalTime();
    Director::shared().stopAnimation();
    Director::shared().mainLoop(3.0f);  // frames while stopped do nothing
    Director::shared().startAnimation();
    Director::shared().mainLoop(42.0f);  // the host's clock saw 42 s in the background
    // Neither the 3 s passed while stopped nor the 42 s of the first frame after the start may
    // count, so the total has not moved.
    EXPECT_DOUBLE_EQ(Director::shared().totalTime(), before);
    Director::shared().mainLoop(1.0f / 60);
    // Only that first frame is free of time. The tolerance covers 1.0f / 60 being rounded to a
    // float, about 9e-10 off.
    EXPECT_NEAR(Director::shared().totalTime(), before + 1.0 / 60, 1e-9);
}

// Whatever a host passes, a frame carries at most the longest frame, and a time that is no time
// (NaN, infinite, negative) carries none and says so once.
TEST_F(DirectorTest, AFramesTimeIsBoundedAndBrokenTimesAreDropped) {
    const struct {
        float dt;
        // Seconds the frame adds to the total. 0.1 passes whole, while 0.3 and 2.5 are cut to 0.1
        // without a log line.
        double carried;
        size_t logLines;
    } cases[] = {{1.0f / 60, 1.0 / 60, 0},
                 {0.1f, 0.1, 0},
                 {0.3f, 0.1, 0},
                 {2.5f, 0.1, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0, 1},
                 {-1.0f, 0, 1},
                 {std::numeric_limits<float>::infinity(), 0, 1},
                 {-std::numeric_limits<float>::infinity(), 0, 1}};
    Director::shared().runWithScene(Scene::create());
    // Keeps the scene's entry out of the measured frames.
    frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        // Made anew in each round, so its lines are those of one frame only.
        testing_support::LogCapture log;
        double before = Director::shared().totalTime();
        uint64_t count = Director::shared().frameCount();
        Director::shared().mainLoop(c.dt);
        EXPECT_NEAR(Director::shared().totalTime() - before, c.carried, 1e-6);
        EXPECT_EQ(Director::shared().frameCount(), count + 1) << "the frame itself runs";
        EXPECT_EQ(log.lines.size(), c.logLines);
    }
}

}  // namespace

// A scene change asked for while a transition runs waits for the transition to end; every scene
// that runs has been entered once, and the one brought in by the interrupted move leaves cleanly.
TEST_F(DirectorTest, AChangeAskedForDuringATransitionWaitsForItsEnd) {
    enum class Ask { PlainReplace, TransitionReplace, Push };
    for (Ask ask : {Ask::PlainReplace, Ask::TransitionReplace, Ask::Push}) {
        SCOPED_TRACE(static_cast<int>(ask));
        Director::reset();
        auto first = Counted::create();
        auto second = Counted::create();
        auto third = Counted::create();
        Director::shared().runWithScene(first);
        frames(1);
        Director::shared().replaceScene(TransitionFade::create(0.5, second));
        frames(10);
        if (ask == Ask::PlainReplace) Director::shared().replaceScene(third);
        if (ask == Ask::TransitionReplace) Director::shared().replaceScene(TransitionMoveInR::create(0.5, third));
        if (ask == Ask::Push) Director::shared().pushScene(third);
        // 25 frames since the fade was asked for, of the 31 it needs.
        frames(15);
        EXPECT_TRUE(dynamic_cast<TransitionFade*>(Director::shared().runningScene())) << "the fade goes on";
        EXPECT_EQ(third->entered, 0) << "nothing happens before the fade ends";
        // Room for the 6 frames left of the fade and the 31 of a second transition.
        frames(60);
        EXPECT_EQ(Director::shared().runningScene(), third.get());
        EXPECT_TRUE(third->isRunning());
        EXPECT_EQ(third->entered, 1);
        EXPECT_EQ(second->entered, 1);
        EXPECT_EQ(second->left, 1) << "the scene the fade brought in left when the next change came";
        EXPECT_FALSE(second->isRunning());
        EXPECT_EQ(first->left, 1);
        // A push keeps the second scene below the third; a replacement leaves the third alone on
        // the stack, and the fade itself is gone from it.
        EXPECT_EQ(Director::shared().sceneStack().size(), ask == Ask::Push ? 2u : 1u);
        EXPECT_TRUE(Director::shared().touchDispatcher().isEnabled()) << "touches come back after the moves";
    }
}

/*
 * Runs actions on a node in a live scene and checks, frame by frame, where they leave the node and
 * when their call-backs fire. The fixture lets the scene enter first; start() then notes the frame
 * count and hands the action to the node, and frames() moves the shared director on. Mark steps
 * inside a sequence record how many frames after the start they were reached, so times are checked
 * as durations turned into frames, at 60 to the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class ActionsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::shared().runWithScene(scene);
        frames(1);  // the scene enters
    }
    // Records the frame number (counted from when the action was started) at each call-back.
    RefPtr<CallFunc> mark() {
        // Reads startFrame when it fires, not when it is made: the marks in a start(...) argument
        // are built before start() sets that value.
        return CallFunc::create([this] { marks.push_back(Director::shared().frameCount() - startFrame); });
    }
    void start(Action* a) {
        startFrame = Director::shared().frameCount();
        node->runAction(a);
    }

    RefPtr<Scene> scene;
    RefPtr<Node> node;
    std::vector<uint64_t> marks;
    uint64_t startFrame = 0;
};

TEST_F(ActionsTest, SequenceStepsLandOnExactFrames) {
    start(Sequence::create({DelayTime::create(1.0), mark(), MoveTo::create(0.5, {100, 50}), mark(),
                            ScaleTo::create(0.25, 2.0f), mark(), DelayTime::create(2.0), mark()}));
    frames(300);
    // Running sums of the durations: 60, then 60 + 30 = 90, 90 + 15 = 105 and 105 + 120 = 225. A
    // call-back takes no time, so it fires in the frame in which the step before it ends.
    EXPECT_EQ(marks, (std::vector<uint64_t>{60, 90, 105, 225}));
    EXPECT_EQ(node->position(), (Point{100, 50}));
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
}

TEST_F(ActionsTest, LongSequencesDoNotDrift) {
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (int i = 0; i < 100; ++i) {
        // 0.1 has no exact binary form, so a hundred steps would show a rounding error that adds
        // up; each has to stay at 6 frames.
        steps.push_back(DelayTime::create(0.1));
        steps.push_back(mark());
    }
    start(Sequence::create(steps));
    frames(700);
    // The loop below covers only the marks that exist, so a sequence that stopped early would pass
    // without this count.
    ASSERT_EQ(marks.size(), 100u);
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i], 6 * (i + 1)) << "step " << i;
}

TEST_F(ActionsTest, ScaleByAndItsReverseReturnToTheStartScale) {
    node->setScaleX(0.8f);
    node->setScaleY(1.7f);
    auto grow = ScaleBy::create(0.2, 1.1f);
    start(Repeat::create(Sequence::create({grow, grow->reverse()}), 1000));
    // 0.2 s is 12 frames, so growing and shrinking take 24; the 2 extra frames let the repeat
    // finish and be removed.
    frames(1000 * 24 + 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // An error of one in a million per loop would reach one in a thousand after 1000 loops, 0.0008
    // on 0.8 and eight times the tolerance.
    EXPECT_NEAR(node->scaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 1.7f, 1e-4);
}

TEST_F(ActionsTest, ElasticEasingsEndExactlyOnTheirEndValue) {
    for (auto mode : {EaseElastic::Mode::In, EaseElastic::Mode::Out, EaseElastic::Mode::InOut}) {
        for (float period : {0.3f, 0.5f, 1.0f}) {
            // Back to zero each round, or the later rounds would start on the end values and prove
            // nothing.
            node->setScale(0);
            node->setPosition(0, 0);
            start(EaseElastic::create(mode, ScaleTo::create(0.7, 1.25f), period));
            // Runs beside the scaling, which ends after 42 frames while this takes 60; the 61
            // below cover both.
            node->runAction(EaseElastic::create(mode, MoveTo::create(1.0, {465, 350}), period));
            frames(61);
            EXPECT_EQ(node->scaleX(), 1.25f) << "period " << period;
            EXPECT_EQ(node->position(), (Point{465, 350})) << "period " << period;
            EXPECT_EQ(EaseElastic::ease(mode, 0, period), 0);
            EXPECT_EQ(EaseElastic::ease(mode, 1, period), 1);
        }
    }
}

TEST_F(ActionsTest, ElasticOutOvershootsOnTheWay) {
    double highest = 0;
    for (double t = 0; t <= 1; t += 0.01)
        highest = std::max(highest, EaseElastic::ease(EaseElastic::Mode::Out, t, 1));
    EXPECT_GT(highest, 1.0);
}

TEST_F(ActionsTest, AnElasticMoveOvershootsItsEndOnTheWay) {
    node->setPosition(-900, 350);
    start(EaseElastic::create(EaseElastic::Mode::InOut, MoveTo::create(1.0, {465, 350}), 0.5f));
    frames(36);  // 0.6 s: the spring's far swing
    // The way is 1365 long, so 550 means more than 1450 / 1365, about 1.06 of it: an easing that
    // stays within 0 and 1 cannot get there.
    EXPECT_GT(node->position().x, 550);
    frames(25);
    EXPECT_EQ(node->position(), (Point{465, 350}));
}

TEST_F(ActionsTest, RepeatForeverKeepsItsPeriod) {
    start(RepeatForever::create(Sequence::create({DelayTime::create(0.4), mark()})));
    frames(2400);  // 40 s
    ASSERT_EQ(marks.size(), 100u);
    // 0.4 s is 24 frames, so the hundredth loop ends on the very last frame run.
    EXPECT_EQ(marks.back(), 2400u);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// A loop 24.6 frames long ends between frames: what the last frame ran past its end belongs to the
// next loop, or every loop would take 25 frames and the beat drift behind.
TEST_F(ActionsTest, RepeatsCarryTheTimePastEachLoopsEndIntoTheNext) {
    struct Case {
        const char* what;
        RefPtr<Action> (*make)(RefPtr<Sequence> loop);
    };
    const Case cases[] = {
        {"Repeat", [](RefPtr<Sequence> loop) -> RefPtr<Action> { return Repeat::create(loop, 100); }},
        {"RepeatForever", [](RefPtr<Sequence> loop) -> RefPtr<Action> { return RepeatForever::create(loop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share the node and the marks, so what one leaves behind would be counted in
        // the other.
        marks.clear();
        node->stopAllActions();
        start(c.make(Sequence::create({DelayTime::create(0.41), mark()})));
        frames(2460);  // 41 s: a hundred loops
        ASSERT_EQ(marks.size(), 100u);
        // Rounds 24.6 k up in whole numbers: loop 1 gives 255 / 10 = 25, loop 2 gives 501 / 10 =
        // 50, loop 5 gives 1239 / 10 = 123, where loops of 25 frames would be at 125.
        for (uint64_t k = 1; k <= 100; ++k)
            EXPECT_EQ(marks[k - 1], (246 * k + 9) / 10) << "loop " << k;  // the first frame at or past 24.6 k
    }
}

// A finished action lets go: the node is free to be moved by hand, and the action, which a game
// may keep to run again, no longer points at a node that may be gone.
TEST_F(ActionsTest, AFinishedActionIsStoppedAndRemoved) {
    RefPtr<Action> move = MoveTo::create(0.5, {100, 50});
    RefPtr<Action> wrapped = EaseElastic::create(EaseElastic::Mode::Out, MoveTo::create(0.5, {100, 50}), 0.3f);
    for (Action* a : {move.get(), wrapped.get()}) {
        start(a);
        frames(31);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_EQ(a->target(), nullptr);
        node->setPosition(7, 7);
        frames(1);
        EXPECT_EQ(node->position(), (Point{7, 7})) << "nothing moves it back";
    }
}

// Fades start from where they say, not from the node's opacity.
TEST_F(ActionsTest, FadesStartFromTheirOwnStartOpacity) {
    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> fade;
        uint8_t before;
        int halfway;
        uint8_t after;
    };
    // A fade from the node's own opacity would fail the first three rows: the fades in would be at
    // 255 and about 178 halfway, and the fade out would stay at 0. Only the last row starts from
    // the node: 200 to 0 is 100 halfway.
    const Case cases[] = {
        {"fade in of a shown node", FadeIn::create(1.0), 255, 128, 255},
        {"fade in of a half-shown node", FadeIn::create(1.0), 100, 128, 255},
        {"fade out of a hidden node", FadeOut::create(1.0), 0, 128, 0},
        {"fade to, from the node's own", FadeTo::create(1.0, 0), 200, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node->setOpacity(c.before);
        start(c.fade);
        frames(30);
        EXPECT_NEAR(node->opacity(), c.halfway, 1);
        frames(30);
        EXPECT_EQ(node->opacity(), c.after);
    }
}

TEST_F(ActionsTest, RepeatForeverOfAPulseDoesNotAccumulateScale) {
    node->setScaleX(1.5f);
    node->setScaleY(0.5f);
    auto grow = ScaleBy::create(0.4, 1.07f);
    start(RepeatForever::create(Sequence::create({DelayTime::create(0.4), grow, grow->reverse()})));
    frames(72 * 50);  // exactly fifty pulses of 1.2 s
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(node->scaleY(), 0.5f, 1e-4);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    start(Sequence::create({Spawn::create({MoveTo::create(0.5, {900, 725}), FadeOut::create(1.0)}), mark()}));
    frames(30);
    EXPECT_EQ(node->position(), (Point{900, 725}));
    // Halfway through its own second the fade is near 128; squeezed into the move's half second it
    // would already be 0.
    EXPECT_GT(node->opacity(), 100);
    frames(30);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(marks, (std::vector<uint64_t>{60}));
}

TEST_F(ActionsTest, FadesAndRotationReachTheirTargets) {
    start(Sequence::create({FadeTo::create(0.5, 100), RotateBy::create(0.1, 3), RotateBy::create(0.2, -6)}));
    frames(30);
    EXPECT_EQ(node->opacity(), 100);
    frames(18);
    EXPECT_FLOAT_EQ(node->rotation(), -3.0f);
}

TEST_F(ActionsTest, CallFuncWithNodeAndDataPassesBoth) {
    Node* seenNode = nullptr;
    Ref* seenData = nullptr;
    RefPtr<Node> data = Node::create();
    start(CallFuncND::create([&](Node* n, Ref* d) { seenNode = n, seenData = d; }, data));
    frames(1);
    EXPECT_EQ(seenNode, node.get());
    EXPECT_EQ(seenData, data.get());
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelayAndLoops) {
    std::vector<RefPtr<SpriteFrame>> cells;
    // 4 by 1 pixels of 4 bytes each. Every cell is one pixel wide, so the x of the shown rectangle
    // is the index of its cell.
    RefPtr<Texture> sheet = Texture::createWithPixels(4, 1, std::vector<uint8_t>(16, 255));
    for (int i = 0; i < 4; ++i)
        cells.push_back(SpriteFrame::create(sheet, Rect(float(i), 0, 1, 1)));
    RefPtr<Sprite> sprite = Sprite::createWithTexture(sheet);
    scene->addChild(sprite);
    auto shown = [&] { return static_cast<int>(sprite->textureRect().origin.x); };

    startFrame = Director::shared().frameCount();
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(cells, 0.1f, 2)));
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 1, 1)) << "the first cell from the start, not the whole sheet";
    std::vector<int> seen;
    // Samples every 3 frames, two per cell. Frame 3 shows cell 0 but frame 6 is already on cell 1,
    // so 0 comes up once at first; from frame 24 the second loop shows it twice, and frame 48
    // stays on 3 instead of going round again.
    for (int f = 0; f < 48; f += 3) {
        frames(3);
        seen.push_back(shown());
    }
    // 6 frames per cell, two loops, ending on the last cell.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemovingANodeFromItsOwnCallbackIsSafe) {
    RefPtr<Node> child = Node::create();
    scene->addChild(child);
    Node* raw = child.get();
    child = nullptr;  // the scene holds the only reference now
    // The lambda holds a raw pointer, since a RefPtr would keep the node alive through its own
    // action. After 6 frames the removal drops the scene's reference from inside the running
    // sequence, with a move still to come.
    raw->runAction(Sequence::create(
        {DelayTime::create(0.1), CallFunc::create([raw] { raw->removeFromParent(); }), MoveTo::create(1, {1, 1})}));
    frames(120);
    EXPECT_EQ(scene->children().size(), 1u);
}

}  // namespace

// A frame in which nothing on screen changed draws nothing, and every kind of change draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLContext.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/HeadlessRenderer.h"

using namespace engine;
using testing_support::HeadlessRenderer;
using testing_support::Pixel;
using testing_support::solidTexture;

namespace {

constexpr float kFrame = 1.0f / 60;
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

class IdleFrameTest : public ::testing::Test {
  protected:
    // The loops below call this again for each case. It makes a new director, scene and sprites,
    // while gl, and with it the renderer, stays the same for the whole test.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        // A fresh director with this renderer (a case before may have changed scenes).
        Director::reset();
        // The same size as the context, so a node's position can be read back as the pixel with
        // the same numbers.
        GLView::shared().setFrameSize({100, 100});
        Director::shared().setOpenGLView(&GLView::shared());
        Director::shared().setRenderer(&gl.renderer());
        scene = Scene::create();
        red = solidTexture(20, 20, kRed);
        blue = solidTexture(20, 20, kBlue);
        sprite = Sprite::createWithTexture(red);
        sprite->setPosition(30, 30);
        scene->addChild(sprite);
        other = Sprite::createWithTexture(blue);
        other->setPosition(60, 60);
        scene->addChild(other);
        Director::shared().runWithScene(scene);
    }
    // Tells about the frame it has just run; a second mainLoop would overwrite the answer.
    static bool frame() {
        Director::shared().mainLoop(kFrame);
        return Director::shared().lastFrameDrawn();
    }
    // Runs frames until one draws nothing; false when the screen never settles.
    static bool settle() {
        // 120 frames are two seconds, longer than the longest change below, a move of one second.
        // Returning true means one idle frame has already passed, so the next frame draws only if
        // something changes.
        for (int i = 0; i < 120; ++i) {
            if (!frame()) return true;
        }
        return false;
    }

    // An emitter of blue points that fall for half a second each, emitting for `seconds`.
    void addFallingParticles(float seconds) {
        RefPtr<ParticleSystem> p = ParticleSystem::create(50);
        p->setTexture(solidTexture(4, 4, kBlue));
        // Emission stops after this time and the last point lives 0.5 s longer: 0.05 gives about
        // 0.55 s, some 33 frames, well within settle().
        p->setDuration(seconds);
        p->setEmissionRate(100);
        p->setLife(0.5f);
        p->setStartSize(4);
        p->setGravity({0, -100});
        p->setPosition(50, 80);
        scene->addChild(p);
    }

    HeadlessRenderer gl{100, 100};
    RefPtr<Scene> scene;
    RefPtr<Texture> red, blue;
    RefPtr<Sprite> sprite, other;
};

TEST_F(IdleFrameTest, AStillScreenDrawsOnceAndThenKeepsItsPicture) {
    EXPECT_TRUE(frame()) << "the first frame";
    gl.readFrame();
    EXPECT_EQ(gl.pixel(30, 30), kRed);
    // Collects the numbers of the frames that drew, so a failure names them.
    std::string drawn;
    for (int i = 0; i < 120; ++i) {
        if (frame()) drawn += " " + std::to_string(i);
    }
    EXPECT_EQ(drawn, "") << "frames drawn in two still seconds";
    // The frame texture the host shows still holds the picture.
    gl.readFrame();
    EXPECT_EQ(gl.pixel(30, 30), kRed);
    EXPECT_EQ(gl.pixel(60, 60), kBlue);
}

TEST_F(IdleFrameTest, EveryKindOfChangeDrawsTheNextFrame) {
    RefPtr<SpriteFrame> blueFrame = SpriteFrame::create(blue, Rect(0, 0, 20, 20));
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // The lambdas reach the sprites through the fixture, so each works on what the latest SetUp()
    // made. The values differ from those SetUp() leaves, such as x 31 for 30, because setting an
    // equal value draws nothing.
    std::vector<Case> cases = {
        {"position", [&] { sprite->setPosition(31, 30); }},
        {"anchor",
         [&] {
             sprite->setAnchorPoint({0, 0});
         }},
        {"content size",
         [&] {
             sprite->setContentSize({10, 10});
         }},
        {"scale", [&] { sprite->setScale(1.5f); }},
        {"scale x", [&] { sprite->setScaleX(0.5f); }},
        {"scale y", [&] { sprite->setScaleY(0.5f); }},
        {"rotation", [&] { sprite->setRotation(10); }},
        {"anchor ignored", [&] { sprite->setIgnoresAnchorForPosition(true); }},
        {"visibility", [&] { sprite->setVisible(false); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"child added", [&] { scene->addChild(Sprite::createWithTexture(blue)); }},
        {"child removed", [&] { other->removeFromParent(); }},
        {"child reordered", [&] { scene->reorderChild(sprite, 5); }},
        {"texture", [&] { sprite->setTexture(blue); }},
        {"texture rectangle", [&] { sprite->setTextureRect(Rect(0, 0, 10, 10)); }},
        {"sprite frame", [&] { sprite->setDisplayFrame(blueFrame); }},
        {"blend",
         [&] {
             sprite->setBlendFunc(BlendFunc{BlendFunc::kOne, BlendFunc::kOne});
         }},
        {"action",
         [&] {
             sprite->runAction(MoveTo::create(1, Point{80, 80}));
         }},
        {"particles", [&] { addFallingParticles(0.05f); }},
        {"picture drawn into",
         [&] {
             RefPtr<RenderTexture> canvas = RenderTexture::create(100, 100);
             scene->addChild(canvas);
             // Adding the canvas is a change too. Once that has settled, only the drawing into the
             // canvas is left for the frame after the change to show.
             EXPECT_TRUE(settle());
             canvas->beginWithClear(0, 1, 0, 1);
             canvas->end();
         }},
        {"scene replaced", [&] { Director::shared().replaceScene(Scene::create()); }},
        {"transition", [&] { Director::shared().replaceScene(TransitionFade::create(0.5, Scene::create())); }},
        {"scene pushed", [&] { Director::shared().pushScene(Scene::create()); }},
        {"host band", [&] { Director::shared().setOverlay([](Renderer&) {}); }},
        {"clear colour", [&] { gl.renderer().setClearColor(0, 0, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a node or replacing the scene would carry over into the next case, so each
        // starts from a new set-up.
        SetUp();
        // A new scene draws its first frame anyway; without settling, the check after the change
        // would pass for nothing.
        ASSERT_TRUE(settle());
        c.change();
        EXPECT_TRUE(frame()) << "the frame after the change";
        // Changes that go on (actions, particles, a transition) draw until they are done.
        EXPECT_TRUE(settle()) << "never still again";
    }
}

TEST_F(IdleFrameTest, SettingWhatIsAlreadyThereDrawsNothing) {
    ASSERT_TRUE(settle());
    // The position and texture SetUp() gave, and the values a new sprite starts with. A setter
    // that reported a change without comparing would draw here.
    sprite->setPosition(30, 30);
    sprite->setScale(1);
    sprite->setRotation(0);
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setTexture(red);
    EXPECT_FALSE(frame());
}

TEST_F(IdleFrameTest, ContinuingChangesDrawEveryFrameUntilTheyEnd) {
    struct Case {
        std::string name;
        std::function<void()> start;
    };
    std::vector<Case> cases = {
        {"action",
         [&] {
             sprite->runAction(MoveTo::create(0.5, Point{80, 80}));
         }},
        {"particles", [&] { addFallingParticles(0.1f); }},
        {"transition", [&] { Director::shared().replaceScene(TransitionFade::create(0.5, Scene::create())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(settle());
        c.start();
        int drawn = 0;
        // 25 of the 30 frames a half-second change takes, so the end is not reached; frame() adds
        // 1 when it drew. The points emitted for 0.1 s last until about 0.6 s, past these frames
        // too.
        for (int i = 0; i < 25; ++i)
            drawn += frame();
        EXPECT_EQ(drawn, 25) << "frames drawn in the first 25 of half a second's change";
        EXPECT_TRUE(settle());
    }
    // The transition case replaced the scene, so the sprite needs a new one to be seen in.
    SetUp();
    sprite->runAction(MoveTo::create(0.5, Point{80, 80}));
    ASSERT_TRUE(settle());
    // settle() ends on a frame that drew nothing, so this reads what the last drawn frame left.
    gl.readFrame();
    EXPECT_EQ(gl.pixel(80, 80), kRed) << "the last frame drawn shows where the move ended";
}

// A context whose window is framebuffer 0 keeps nothing after a swap: every frame is drawn.
class WindowContext : public GLContext {
  public:
    // Owns the headless context and passes the work on to it; only hasWindowFramebuffer() gives an
    // answer of its own.
    explicit WindowContext(std::unique_ptr<HeadlessGLContext> inner) : inner_(std::move(inner)) {}
    bool makeCurrent() override { return inner_->makeCurrent(); }
    void swap() override { inner_->swap(); }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    bool hasWindowFramebuffer() const override { return true; }

  private:
    std::unique_ptr<HeadlessGLContext> inner_;
};

TEST(IdleFrameWindowTest, AWindowThatIsFramebufferZeroIsDrawnEveryFrame) {
    // No fixture here, so the test resets the shared director itself.
    Director::reset();
    WindowContext context(HeadlessGLContext::create(64, 64));
    // Declared after the context, so it is destroyed first, while the context it was given still
    // exists.
    Renderer renderer;
    ASSERT_TRUE(renderer.init(&context));
    Director::shared().setRenderer(&renderer);
    // An empty scene with nothing changing: drawing each frame can only come from the kind of
    // context.
    Director::shared().runWithScene(Scene::create());
    int drawn = 0;
    for (int i = 0; i < 10; ++i) {
        Director::shared().mainLoop(kFrame);
        drawn += Director::shared().lastFrameDrawn();
    }
    EXPECT_EQ(drawn, 10);
    // The director was given the address of the local renderer, so it is reset before that goes
    // out of scope.
    Director::reset();
}

}  // namespace

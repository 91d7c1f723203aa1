#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/ScreenChange.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

namespace engine {

class GLView;
class Renderer;

// Runs the game: the scene stack, the frame loop, and the engine's per-frame services.
// Ownership rule: the director holds the scenes of its stack (and the one it is moving to).
// Everything happens on the thread that calls mainLoop.
class Director {
  public:
    static Director& shared();
    // Drops every scene, timer, action, touch handler and cached texture (new game, tests).
    static void reset();

    // The services every node shares (they live on the stage, below the director).
    Scheduler& scheduler() { return Stage::shared().scheduler(); }
    ActionManager& actionManager() { return Stage::shared().actionManager(); }
    TouchDispatcher& touchDispatcher() { return Stage::shared().touchDispatcher(); }

    // --- the drawing view ---
    GLView* openGLView() const { return view_; }
    // Attaches the view; the window size becomes its frame size.
    void setOpenGLView(GLView* view);
    // Whether a window of this size shows the 2x pictures (tall windows do, so they stay sharp).
    static bool showsHighDetail(Size window) { return window.height > 1200; }
    Size winSize() const { return Stage::shared().winSize(); }
    void setDisplayStats(bool) {}
    // The renderer frames are drawn with (borrowed; null: none); its GL limit bounds picture sizes.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return Stage::shared().renderer(); }

    // --- scenes ---
    void runWithScene(Scene* scene);
    // Scene changes asked for while a transition runs wait for it to end, then happen in order.
    // Puts a scene on top; the one beneath stays alive and paused.
    void pushScene(Scene* scene);
    // Puts a scene in the place of the running one, which is released.
    void replaceScene(Scene* scene);
    // Removes the top scene; the one beneath runs again. The game itself never pops.
    void popScene();
    // Called by a transition when its time is up: its incoming scene takes its place.
    void transitionFinished(Scene* in);
    Scene* runningScene() const { return running_.get(); }
    const std::vector<RefPtr<Scene>>& sceneStack() const { return stack_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- time ---
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    // Restarts frames; the first one after this gets dt = 0, not the time spent stopped.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Game time in seconds: the sum of every dt that was run.
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }

    // The most time one frame may carry (s); a longer dt runs as this.
    static constexpr float kLongestFrame = 0.1f;
    // One frame: queued input, actions, timers, scene change, drawing (every Nth frame), settings.
    // dt above kLongestFrame is cut to it; NaN, infinite or negative dt is dropped with a log line
    // (the frame runs, the clock does not move).
    void mainLoop(float dt);
    // Draws the running scene now, if there is a renderer.
    void drawScene();
    // Something the host draws over every frame (its banner band); empty for none.
    void setOverlay(std::function<void(Renderer&)> overlay) {
        overlay_ = std::move(overlay);
        ScreenChange::mark();
    }
    // Whether the last mainLoop drew the window. A frame in which nothing on screen changed draws
    // nothing (the host keeps showing the last picture), except where the window is framebuffer 0.
    bool lastFrameDrawn() const { return drawn_; }
    // Draw only every Nth frame (1 = every frame; 0 = never, except drawScene calls). With 0,
    // pictures are decoded when first drawn, not when a screen asks for them.
    void setDrawEveryNthFrame(unsigned n);

  private:
    struct Request {
        enum class Kind { Push, Replace, Pop } kind;
        RefPtr<Scene> scene;
    };

    Director() = default;
    void setNextScene();
    bool inTransition() const;
    bool frameNeedsDrawing() const;
    static void releaseFreeMemory();
    // After the first frame a finished scene change draws: its undrawn pictures give up their storage.
    void releaseUndrawnPictures(Renderer& renderer);
    void replaceTop(Scene* scene);

    GLView* view_ = nullptr;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<Request> waiting_;  // scene changes asked for during a transition
    bool sendCleanupToScene_ = false;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool nextDeltaZero_ = false;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    unsigned drawEvery_ = 1;
    bool drawn_ = false;
    bool sweepAfterDraw_ = false;  // a scene change is done; its first drawn frame is still to come
    std::function<void(Renderer&)> overlay_;
};

}  // namespace engine

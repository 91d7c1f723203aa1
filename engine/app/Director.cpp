#include "engine/app/Director.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/app/TransitionScene.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes that die at exit still reach it safely.
    static Director* director = new Director();
    return *director;
}

void Director::reset() {
    Director& d = shared();
    std::vector<RefPtr<Scene>> scenes = std::move(d.stack_);
    RefPtr<Scene> running = std::move(d.running_);
    RefPtr<Scene> next = std::move(d.next_);
    d.stack_.clear();
    d.waiting_.clear();
    if (running && running->isRunning()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    if (running) running->cleanup();
    for (auto& s : scenes)
        s->cleanup();
    running = nullptr;
    next = nullptr;
    scenes.clear();
    Stage::shared().reset();
    TextureCache::shared().reset();
    d.view_ = nullptr;
    d.sendCleanupToScene_ = false;
    d.animationInterval_ = 1.0 / 60;
    d.animating_ = true;
    d.nextDeltaZero_ = false;
    d.totalTime_ = 0;
    d.frames_ = 0;
    d.drawEvery_ = 1;
    d.overlay_ = nullptr;
    d.drawn_ = false;
    d.sweepAfterDraw_ = false;
    ScreenChange::mark();
}

void Director::setDrawEveryNthFrame(unsigned n) {
    drawEvery_ = n;
    TextureCache::shared().setDecodeWhenDrawn(n == 0);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    ScreenChange::mark();
    Size size = view ? view->frameSize() : Size{};
    Stage::shared().setWinSize(size);
    TextureCache::shared().setPreferHighDetail(showsHighDetail(size));
}

void Director::setRenderer(Renderer* renderer) {
    ScreenChange::mark();
    Stage::shared().setRenderer(renderer);
    // Pictures larger than GL can hold are refused before they are decoded.
    TextureCache::shared().setMaxPictureSide(renderer ? renderer->maxTextureSize() : 0);
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_ || !stack_.empty()) return;
    pushScene(scene);
}

void Director::releaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

bool Director::inTransition() const {
    return dynamic_cast<TransitionScene*>(running_.get()) != nullptr;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (inTransition()) {
        waiting_.push_back({Request::Kind::Push, scene});
        return;
    }
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (inTransition()) {
        waiting_.push_back({Request::Kind::Replace, scene});
        return;
    }
    replaceTop(scene);
}

void Director::transitionFinished(Scene* in) {
    if (in && !stack_.empty()) replaceTop(in);
}

void Director::replaceTop(Scene* scene) {
    sendCleanupToScene_ = true;
    stack_.back() = scene;
    next_ = scene;
}

void Director::popScene() {
    if (inTransition()) {
        waiting_.push_back({Request::Kind::Pop, nullptr});
        return;
    }
    if (stack_.size() < 2) return;
    stack_.pop_back();
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::setNextScene() {
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    bool runningIsTransition = dynamic_cast<TransitionScene*>(running_.get()) != nullptr;
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    bool newIsTransition = transition != nullptr;
    // A transition moves away from whatever runs when it starts, which may not be what ran
    // when it was made (it may have waited for another transition).
    if (transition) transition->setOutScene(running_.get());
    // The scenes a transition shows move, flip or go through a canvas: copies of the old scene's
    // pictures at their places would only be held through it.
    if (transition && renderer()) renderer()->forgetCopies();
    // A transition keeps the old scene running until it ends; otherwise it leaves now.
    if (!newIsTransition && running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        if (sendCleanupToScene_) running_->cleanup();
    }
    running_ = next;
    ScreenChange::mark();
    if (!newIsTransition) {
        // A scene shown at once, or at the end of its transition, makes the renderer's still layer
        // with its first frame (from what its transition drew ahead, where it did).
        if (Stage::shared().renderer()) Stage::shared().renderer()->sceneStarted();
        // The change is done: pictures no screen holds go now, the covered screens' after the
        // next frame shows what the new one draws.
        TextureCache::shared().releaseUnused();
        sweepAfterDraw_ = true;
        // A scene has gone with its pictures' pixel buffers: hand the freed memory back to the
        // system, or a long session's resident size creeps up although the live heap stays flat.
        releaseFreeMemory();
    }
    // The scene a transition brings in was entered by the transition itself.
    if (!runningIsTransition && running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (!inTransition() && !waiting_.empty()) {
        Request r = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        if (r.kind == Request::Kind::Push) pushScene(r.scene);
        if (r.kind == Request::Kind::Replace) replaceScene(r.scene);
        if (r.kind == Request::Kind::Pop) popScene();
    }
}

void Director::startAnimation() {
    if (!animating_) nextDeltaZero_ = true;
    animating_ = true;
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (nextDeltaZero_) {
        dt = 0;
        nextDeltaZero_ = false;
    }
    // Every host's frame time passes here, and only here is it bounded. A stall (a debugger, a
    // phone waking up) runs as one longest frame, so timers do not fire in bursts nor actions
    // overlap; a time that is no time at all moves nothing, though the frame still runs.
    if (!std::isfinite(dt) || dt < 0) {
        Log::tagged("director", "frame time %g dropped: the clock stays at %.3f s", static_cast<double>(dt),
                    totalTime_);
        dt = 0;
    }
    dt = std::min(dt, kLongestFrame);
    totalTime_ += dt;
    ++frames_;
    Stage& stage = Stage::shared();
    stage.actionManager().beginFrame();
    stage.scheduler().beginFrame();
    stage.touchDispatcher().dispatchQueued();
    stage.actionManager().update(dt);
    stage.scheduler().update(dt);
    if (next_) setNextScene();
    drawn_ = drawEvery_ && frames_ % drawEvery_ == 0 && frameNeedsDrawing();
    if (drawn_) drawScene();
    // Files wait for the frame after the first: synced to disk they can take longer than that
    // whole frame (the settings the start changed, the programs it compiled).
    if (frames_ > 1) {
        UserDefault::shared().flushIfDirty();
        if (Renderer* renderer = Stage::shared().renderer()) renderer->keepCompiledPrograms();
    }
}

bool Director::frameNeedsDrawing() const {
    Renderer* renderer = Stage::shared().renderer();
    // A window that is framebuffer 0 holds nothing once swapped: it is drawn every frame.
    return ScreenChange::pending() || !renderer || !renderer->keepsLastFrame();
}

void Director::drawScene() {
    Renderer* renderer = Stage::shared().renderer();
    if (!renderer) return;
    // What changes while drawing (a picture drawn into) shows in the next frame.
    ScreenChange::clear();
    bool sweep = sweepAfterDraw_ && !inTransition();
    if (sweep) TextureCache::shared().watchDrawing();
    renderer->beginFrame(Stage::shared().winSize());
    if (running_) running_->visit(*renderer, AffineTransform::identity());
    if (overlay_) overlay_(*renderer);
    renderer->endFrame();
    if (sweep) releaseUndrawnPictures(*renderer);
}

void Director::releaseUndrawnPictures(Renderer& renderer) {
    sweepAfterDraw_ = false;
    // What the first frame of a screen leaves out belongs to covered screens or waits hidden: it
    // gives up its storage and loads again when drawn. The renderer's copies held some pictures
    // of the old scene, which can go once the copies have.
    renderer.forgetUndrawnCopies();
    TextureCache& cache = TextureCache::shared();
    // Trimming walks the whole heap: not worth it when nothing went (a first screen's first frame).
    if (cache.releaseUndrawn() + cache.releaseUnused() > 0) releaseFreeMemory();
}

}  // namespace engine

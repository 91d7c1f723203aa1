/*
 * Runs an old and a new scene together for a set time, then hands over to the new one. Entering
 * turns touches off, enters the new scene and schedules a tick that sums frame times; drawing
 * turns that sum into a progress value. When the time is up the director is told, and the later
 * exit and cleanup calls turn touches back on and let the old scene go.
 */
#include "engine/app/TransitionScene.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"

namespace engine {

bool TransitionScene::initWithDuration(double seconds, Scene* in) {
    if (!Scene::init() || !in) return false;
    duration_ = std::max(0.0, seconds);
    in_ = in;
    out_ = Director::shared().runningScene();
    if (out_.get() == in_.get()) out_ = nullptr;
    return true;
}

double TransitionScene::progress() const {
    // A zero duration counts as complete, which also avoids dividing by zero; 0.5 s into 2 s gives
    // 0.25.
    if (duration_ <= 0) return 1;
    return std::clamp(elapsed_ / duration_, 0.0, 1.0);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director& d = Director::shared();
    d.touchDispatcher().setEnabled(false);
    cleanupOut_ = d.isSendCleanupToScene();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    schedule(&TransitionScene::tick);
}

void TransitionScene::tick(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The scenes are drawn at the new progress.
    ScreenChange::mark();
    // The epsilon lets frame times whose sum rounds to just under the duration finish now, not a
    // frame later.
    if (elapsed_ + ActionInterval::kEpsilon >= duration_) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    elapsed_ = duration_;
    unschedule(&TransitionScene::tick);
    Director::shared().transitionFinished(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::shared().touchDispatcher().setEnabled(true);
    if (out_) out_->onExit();
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOut_ && out_) out_->cleanup();
    out_ = nullptr;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    drawScenes(renderer, parentToWorld, progress());
    // The new scene as it will rest, for the renderer's still layer: made while the transition
    // runs, not in the first frames of play.
    renderer.beginLayerPreview();
    in_->visit(renderer, parentToWorld);
    renderer.endLayerPreview();
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& world, double) {
    in_->visit(renderer, world);
}

}  // namespace engine

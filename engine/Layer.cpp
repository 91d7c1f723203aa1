/*
 * Sizes a layer to the window and keeps its touch registration in step with its time on stage. The
 * flag outlives an exit, so onEnter can register the layer again.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

bool Layer::init() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
    return true;
}

Layer::~Layer() {
    Director::shared().touchDispatcher().removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage only the flag changes; onEnter reads it later and registers then.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::shared().touchDispatcher().removeHandler(this);
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addHandler(this, 0, false);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) Director::shared().touchDispatcher().removeHandler(this);
    Node::onExit();
}

}  // namespace engine

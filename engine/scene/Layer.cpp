/*
 * Gives a layer the window's size and keeps it registered for touches while two things hold: touch
 * is enabled and the layer is running. setTouchEnabled() handles a change while running, and
 * onEnter() and onExit() handle the rest.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Stage.h"

namespace engine {

bool Layer::init() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::shared().winSize());
    return true;
}

Layer::~Layer() {
    Stage::shared().touchDispatcher().removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside the running scene only the flag changes; onEnter() reads it later.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Stage::shared().touchDispatcher().removeHandler(this);
    }
}

void Layer::registerWithTouchDispatcher() {
    Stage::shared().touchDispatcher().addHandler(this, 0, false);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) Stage::shared().touchDispatcher().removeHandler(this);
    Node::onExit();
}

}  // namespace engine

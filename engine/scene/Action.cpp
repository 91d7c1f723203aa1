/*
 * Turns frame time into progress: an interval adds up dt and passes update() a fraction from 0 to
 * 1, while an instant action executes once per start.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration gives progress 1 at once, with no division by zero.
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    if (elapsed_ + kEpsilon >= duration_) t = 1.0;
    update(std::clamp(t, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(double) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine

/*
 * Implements timed changes to a node's position, scale, rotation and opacity. The create functions
 * store only the duration and the goal; startWithTarget reads the node's present value, and update
 * sets a value worked out from that start and t. Since update does not build on the previous
 * frame's result, rounding does not pile up, but startWithTarget has to run first.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(double seconds) {
    RefPtr<DelayTime> a(new DelayTime());
    a->setDuration(seconds);
    return a;
}

RefPtr<MoveTo> MoveTo::create(double seconds, Point to) {
    RefPtr<MoveTo> a(new MoveTo());
    a->setDuration(seconds);
    a->end_ = to;
    return a;
}

// The start is read here and not in create, so a move later in a sequence sets out from where the
// earlier steps left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(double t) {
    if (!target_) return;
    // Only the end lands exactly on the target; an easing may overshoot it (t > 1) on the way.
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    // From x = 10 to x = 30, t = 0.5 gives 20 and an overshooting t = 1.1 gives 32.
    target_->setPosition(Point{static_cast<float>(start_.x + (end_.x - start_.x) * t),
                               static_cast<float>(start_.y + (end_.y - start_.y) * t)});
}

RefPtr<ScaleTo> ScaleTo::create(double seconds, float sx, float sy) {
    RefPtr<ScaleTo> a(new ScaleTo());
    a->setDuration(seconds);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    target_->setScaleX(static_cast<float>(startX_ + (endX_ - startX_) * t));
    target_->setScaleY(static_cast<float>(startY_ + (endY_ - startY_) * t));
}

RefPtr<ScaleBy> ScaleBy::create(double seconds, float fx, float fy) {
    RefPtr<ScaleBy> a(new ScaleBy());
    a->setDuration(seconds);
    a->byX_ = fx;
    a->byY_ = fy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

// A start scale of 2 with factor 1.5 gives 2.5 at t = 0.5 and 3 at t = 1.
void ScaleBy::update(double t) {
    if (!target_) return;
    // Factors are applied in double so that a pulse and its reverse land back on the start.
    target_->setScaleX(static_cast<float>(startX_ * (1.0 + (static_cast<double>(byX_) - 1.0) * t)));
    target_->setScaleY(static_cast<float>(startY_ * (1.0 + (static_cast<double>(byY_) - 1.0) * t)));
}

RefPtr<RotateBy> RotateBy::create(double seconds, float degrees) {
    RefPtr<RotateBy> a(new RotateBy());
    a->setDuration(seconds);
    a->by_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

// Turns relative to the angle found at start: from 30 by 90 degrees, t = 0.5 gives 75.
void RotateBy::update(double t) {
    if (target_) target_->setRotation(static_cast<float>(start_ + by_ * t));
}

RefPtr<FadeTo> FadeTo::create(double seconds, uint8_t opacity) {
    RefPtr<FadeTo> a(new FadeTo());
    a->setDuration(seconds);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    // Works in double so a falling fade can go below from_; 255 to 0 at t = 0.5 is 127.5, rounded
    // to 128. The result fits a byte for t from 0 to 1.
    double v = from_ + (static_cast<double>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

RefPtr<FadeIn> FadeIn::create(double seconds) {
    RefPtr<FadeIn> a(new FadeIn());
    a->setDuration(seconds);
    a->to_ = 255;
    return a;
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base call, which has just stored the node's present opacity in from_.
    from_ = 0;
}

RefPtr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(double seconds) {
    RefPtr<FadeOut> a(new FadeOut());
    a->setDuration(seconds);
    a->to_ = 0;
    return a;
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 255;
}

}  // namespace engine

/*
 * Wraps a timed action and feeds it progress bent by an elastic curve. Start and stop are passed
 * on to the inner action, whose duration the wrapper takes over.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

RefPtr<EaseElastic> EaseElastic::create(Mode mode, RefPtr<ActionInterval> inner, float period) {
    RefPtr<EaseElastic> e(new EaseElastic());
    e->mode_ = mode;
    e->inner_ = inner;
    // A period of zero or less is replaced, since ease divides by it.
    e->period_ = period > 0 ? period : 0.3;
    e->setDuration(inner->duration());
    return e;
}

void EaseElastic::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseElastic::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseElastic::update(double t) {
    inner_->update(ease(mode_, t, period_));
}

RefPtr<FiniteTimeAction> EaseElastic::clone() const {
    RefPtr<FiniteTimeAction> copy = inner_->clone();
    return create(mode_, RefPtr<ActionInterval>(static_cast<ActionInterval*>(copy.get())), static_cast<float>(period_));
}

double EaseElastic::ease(Mode mode, double t, double period) {
    if (t <= 0) return 0;
    // The curve is still slightly off 1 here, so the end is returned exactly.
    if (t >= 1) return 1;
    constexpr double kTwoPi = 2 * std::numbers::pi;
    double s = period / 4;
    switch (mode) {
        case Mode::In: {
            double u = t - 1;
            return -std::pow(2, 10 * u) * std::sin((u - s) * kTwoPi / period);
        }
        case Mode::Out:
            // The quarter-period shift makes the curve begin at 0. With period 0.3, t = 0.15 gives
            // about 1.35, an overshoot.
            return std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
        case Mode::InOut: {
            double u = t * 2 - 1;
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * kTwoPi / period);
            return std::pow(2, -10 * u) * std::sin((u - s) * kTwoPi / period) * 0.5 + 1;
        }
    }
    return t;
}

}  // namespace engine

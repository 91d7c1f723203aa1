/*
 * Builds larger actions from smaller ones by turning one progress value or time step into calls on
 * the inner actions. A total duration is worked out at creation; update turns t back into seconds
 * and shares them out, and stop ends inner actions still under way. Sequence and Repeat keep a
 * position that only moves forward between updates, so startWithTarget must come first to reset
 * it. RepeatForever is driven by step instead, as it has no end to measure t against.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Sequence> s(new Sequence());
    double total = 0;
    for (auto& a : actions) {
        // Null entries are dropped, so steps_ and starts_ stay the same length and share one
        // index.
        if (!a) continue;
        s->starts_.push_back(total);
        total += a->duration();
        s->steps_.push_back(a);
    }
    s->setDuration(total);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only a step that was started is stopped; finished steps were already stopped in update.
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(double t) {
    double now = t * duration_;
    if (t >= 1) now = duration_;
    // One update may pass through several steps. With durations 1, 0 and 2, now = 1.5 finishes the
    // first, starts and finishes the second, and gives the third 0.25.
    while (current_ < steps_.size() && target_) {
        FiniteTimeAction* step = steps_[current_].get();
        double start = starts_[current_];
        double end = start + step->duration();
        if (now + kEpsilon < start) return;
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (now + kEpsilon >= end) {
            step->update(1);
            step->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        step->update(step->duration() > 0 ? (now - start) / step->duration() : 1);
        return;
    }
}

RefPtr<FiniteTimeAction> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (auto& s : steps_)
        copies.push_back(s->clone());
    return create(std::move(copies));
}

// Reverses the order as well as each step, so the last step runs backwards first.
RefPtr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        copies.push_back((*it)->reverse());
    return create(std::move(copies));
}

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Spawn> s(new Spawn());
    double longest = 0;
    for (auto& a : actions) {
        if (!a) continue;
        longest = std::max(longest, a->duration());
        s->parts_.push_back(a);
    }
    s->setDuration(longest);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_)
        p->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& p : parts_)
        p->stop();
    ActionInterval::stop();
}

// With parts of 1 and 4 seconds, t = 0.5 is 2 seconds: the short part is held at 1 while the long
// one gets 0.5.
void Spawn::update(double t) {
    double now = t >= 1 ? duration_ : t * duration_;
    for (auto& p : parts_) {
        double d = p->duration();
        p->update(d > 0 ? std::min(1.0, now / d) : 1.0);
    }
}

RefPtr<FiniteTimeAction> Spawn::clone() const {
    RefPtr<Spawn> s(new Spawn());
    for (auto& p : parts_)
        s->parts_.push_back(p->clone());
    s->setDuration(duration_);
    return s;
}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    RefPtr<Repeat> r(new Repeat());
    r->inner_ = action;
    r->times_ = times;
    r->setDuration(action->duration() * times);
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With times_ at 0 the inner action is never started, and stop then leaves it alone too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(double t) {
    double inner = inner_->duration();
    double now = t >= 1 ? duration_ : t * duration_;
    // An inner action of 2 seconds run 3 times at t = 0.75 is at 4.5 seconds: two rounds are
    // closed and the third gets 0.25.
    while (completed_ < times_ && target_) {
        double end = (completed_ + 1) * inner;
        if (now + kEpsilon < end) {
            inner_->update(inner > 0 ? (now - completed_ * inner) / inner : 1);
            return;
        }
        inner_->update(1);
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    RefPtr<RepeatForever> r(new RepeatForever());
    r->inner_ = action;
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A zero-length inner action would loop without end; it simply repeats once per frame.
    while (inner_->isDone() && target_) {
        // The surplus is taken before the restart: elapsed 0.6 on a duration of 0.5 leaves 0.1 to
        // step into the new round.
        double over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->duration() <= 0 || over <= ActionInterval::kEpsilon) break;
        inner_->step(static_cast<float>(over));
    }
}

}  // namespace engine

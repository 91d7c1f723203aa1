/*
 * Fires timers from update(), keeping them in two lists. New timers go to timers_, or to added_
 * while an update runs, so a callback can schedule without moving the vector being walked.
 * Unscheduling only marks a timer dead; the end of update() erases dead timers and then merges
 * added_. Lookups and per-target calls walk both lists, so a timer added by a callback can be
 * paused or removed at once.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed frame steps of 1/60 s summed in doubles land a hair below exact multiples.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (!t.dead && t.target == target && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    // A live timer keeps its function, delay, repeat count, elapsed time and paused state; the new
    // fn is dropped.
    if (Timer* t = find(target, key)) {
        t->interval = interval;
        return;
    }
    Timer t;
    t.target = target;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = interval;
    t.delay = delay;
    t.repeat = repeat;
    t.paused = paused;
    // Set between beginFrame() and update(), this makes the coming update pass the timer over
    // once.
    t.held = holdNew_;
    (updating_ ? added_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        // Erasing here would shift the indexes update() is using, and could destroy a function
        // that is unscheduling itself.
        t->dead = true;
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) {
                t.dead = true;
            }
        }
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key);
}

void Scheduler::pauseTarget(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) t.paused = true;
        }
    }
}

void Scheduler::resumeTarget(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) t.paused = false;
        }
    }
}

void Scheduler::clear() {
    // The running loop still needs the elements of timers_, but nothing walks added_, so it can be
    // emptied at once.
    if (updating_) {
        for (Timer& t : timers_)
            t.dead = true;
        added_.clear();
        return;
    }
    timers_.clear();
    added_.clear();
}

void Scheduler::update(float dt) {
    holdNew_ = false;
    updating_ = true;
    // Index loop: callbacks may schedule (into added_) or unschedule (marking dead).
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].held) {
            timers_[i].held = false;
            continue;
        }
        if (timers_[i].dead || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        for (;;) {
            Timer& t = timers_[i];
            // Checked again on each round, because the callback may have unscheduled or paused its
            // own timer.
            if (t.dead || t.paused) break;
            double due = (t.timesFired == 0 && t.delay > 0) ? t.delay : t.interval;
            if (t.elapsed + kEpsilon < due) break;
            // With an interval of 0.5 and 1.2 elapsed, it fires twice, leaving 0.7 and then 0.2.
            // The max stops a firing let through by kEpsilon from leaving a negative rest.
            t.elapsed = std::max(0.0, t.elapsed - due);
            ++t.timesFired;
            bool last = t.repeat != kRepeatForever && t.timesFired > t.repeat;
            // Marked before the call, so the callback can schedule the same key again as a new
            // timer instead of finding this one.
            if (last) t.dead = true;
            // Dead timers are erased only after this loop, so the function outlives its own call.
            t.fn(due > 0 ? static_cast<float>(due) : dt);
            // A zero interval fires once per frame, not in a loop.
            if (due <= 0) break;
        }
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    for (Timer& t : added_) {
        if (!t.dead) timers_.push_back(std::move(t));
    }
    added_.clear();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const Timer& t : timers_)
        n += !t.dead;
    for (const Timer& t : added_)
        n += !t.dead;
    return n;
}

}  // namespace engine

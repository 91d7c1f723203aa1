#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-target timers. A timer fires `repeat + 1` times: first after `delay` (or `interval`
// when there is no delay), then every `interval` seconds; left-over time carries over, so
// timers do not drift. Timers of a paused target keep their state and wait.
// Ownership rule: the scheduler does not own targets; a node removes its timers when it is
// cleaned up or destroyed. Timers added during an update start counting on the next one.
class Scheduler {
  public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // Adds a timer, or changes the interval of the one with the same key on that target.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Removes every timer (used when the director is reset).
    void clear();

    // Called when a frame starts: timers scheduled from then until update() (by the frame's
    // touches) start counting on the next frame.
    void beginFrame() { holdNew_ = true; }
    // Advances every running timer by dt seconds, firing those that are due.
    void update(float dt);

    size_t timerCount() const;

  private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> fn;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        double elapsed = 0;
        bool paused = false;
        bool dead = false;
        bool held = false;
    };

    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;

    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // scheduled while updating
    bool updating_ = false;
    bool holdNew_ = false;
};

}  // namespace engine

#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Runs actions one after the other. Time left over when a step ends goes to the next step,
// so a long sequence ends exactly at the sum of its durations.
class Sequence : public ActionInterval {
  public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::vector<double> starts_;
    size_t current_ = 0;  // first step not finished yet
    bool currentStarted_ = false;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
  public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(inner_->clone(), times_); }
    RefPtr<FiniteTimeAction> reverse() const override { return create(inner_->reverse(), times_); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs a timed action again and again, carrying left-over time into the next round.
class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(double) override {}

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine

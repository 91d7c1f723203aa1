#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. Actions are started on a target by Node::runAction and
// stepped once per frame by the action manager until they are done.
// Ownership rule: the action manager holds running actions; an action does not own its target.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at progress t in [0, 1].
    virtual void update(double t) = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    double duration() const { return duration_; }
    // A fresh copy that can be started on its own.
    virtual RefPtr<FiniteTimeAction> clone() const = 0;
    // The action that undoes this one; actions with no reverse return a copy.
    virtual RefPtr<FiniteTimeAction> reverse() const { return clone(); }

  protected:
    double duration_ = 0;
};

// Time-based action: tracks elapsed time and maps it to progress.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double elapsed() const { return elapsed_; }

    // Two times closer than this are the same moment (fixed 1/60 s steps summed in doubles).
    static constexpr double kEpsilon = 1e-6;

  protected:
    void setDuration(double d) { duration_ = d < 0 ? 0 : d; }
    double elapsed_ = 0;
};

// Action that happens at once, the first time it is updated after being started.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(double t) override;

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/scene/Action.h"

namespace engine {

class Node;

// Steps every running action once per frame.
// Ownership rule: holds one reference to each running action, none to targets; a node removes
// its actions when it is cleaned up or destroyed. Actions added during an update start on the next.
class ActionManager {
  public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void clear();

    // Called when a frame starts: actions started from then until update() (by the frame's
    // touches) are first stepped on the next frame, as time before the touch must not count.
    void beginFrame() { holdNew_ = true; }
    void update(float dt);

  private:
    struct Entry {
        Node* target = nullptr;
        RefPtr<Action> action;
        bool paused = false;
        bool dead = false;
        bool held = false;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
    bool holdNew_ = false;
};

}  // namespace engine

/*
 * Keeps running actions in a list and steps them once per frame in update(). Since a step can
 * start or stop other actions, changes made during update() are deferred: new entries wait in
 * added_, and removed ones are only marked dead, then swept after the loop. Paused entries stay in
 * the list unstepped, which lets a node leave the scene and return with its actions intact.
 */
#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->startWithTarget(target);
    // An entry made between beginFrame() and update() is held; update() clears holdNew_ first, so
    // actions started during stepping are not.
    Entry e{target, action, paused, false, holdNew_};
    (updating_ ? added_ : entries_).push_back(std::move(e));
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (e.action.get() == action) e.dead = true;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (e.target == target) e.dead = true;
        }
    }
    // During an update the entries stay put, because the loop works by index; the sweep at its end
    // drops them.
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    }
}

void ActionManager::pauseTarget(Node* target) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_}) {
        for (const Entry& e : *list)
            n += (!e.dead && e.target == target);
    }
    return n;
}

void ActionManager::clear() {
    for (Entry& e : entries_)
        e.dead = true;
    added_.clear();
    if (!updating_) entries_.clear();
}

void ActionManager::update(float dt) {
    holdNew_ = false;
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].held) {
            entries_[i].held = false;
            continue;
        }
        if (entries_[i].dead || entries_[i].paused) continue;
        // Keep both alive through the step: a call-back may remove the node from its parent.
        RefPtr<Node> target(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // An action removed by its own step is already dead here and gets no stop() call.
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    for (Entry& e : added_) {
        if (!e.dead) entries_.push_back(std::move(e));
    }
    added_.clear();
}

}  // namespace engine

/*
 * Keeps a tree of reference-counted children, passes enter, exit and cleanup calls down it, builds
 * each node's transform, and draws the subtree in z-order. Actions and timers are handed to the
 * managers of the shared Stage, with the node as their target and running_ deciding whether they
 * start paused. Adding or reordering a child only marks the list dirty; the sort waits until the
 * node next enters or is visited. The life-cycle walks go over a copy of the child list, so a
 * callback may add or remove children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {
// Starts at 1, so 0 stays the mark of a node that was never added to a parent.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// The managers know this node by plain pointer, so its entries must go before the memory does. A
// child held elsewhere may outlive its parent, hence the cleared back pointers.
Node::~Node() {
    Stage& d = Stage::shared();
    d.actionManager().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAllForTarget(this);
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->parent_) return;
    child->zOrder_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    childrenDirty_ = true;
    ScreenChange::mark();
    // The child is linked in first, so its callbacks already see their parent. Under a node that
    // is not running, it enters later through that node's onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // The callbacks and the erase below may drop the other references; this one keeps the child
    // alive until the function returns.
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused by onExit(), and go on when
    // the child enters again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    ScreenChange::mark();
    std::erase_if(children_, [child](const RefPtr<Node>& c) { return c.get() == child; });
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    auto copy = children_;
    for (auto& c : copy)
        removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = z;
    // A fresh arrival number puts the child last among equals: with A, B, C all at z 0, reordering
    // A to 0 gives B, C, A.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
    ScreenChange::mark();
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

AffineTransform Node::nodeToParentTransform() const {
    Point anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float x = position_.x, y = position_.y;
    if (ignoreAnchorForPosition_) {
        x += anchorPts.x;
        y += anchorPts.y;
    }
    // Rotation is clockwise in degrees, as y grows upwards.
    double rad = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Picks the translation that lands the anchor on (x, y). For size 100x50, anchor (0.5, 0.5),
    // position (200, 100), scale 2 and no rotation, tx = 200 - 2*50 = 100 and ty = 100 - 2*25 =
    // 50.
    t.tx = x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(Point world) const {
    return nodeToWorldTransform().inverted().apply(world);
}
Point Node::convertToWorldSpace(Point local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    sortChildren();
    auto copy = children_;
    for (auto& c : copy)
        c->onEnter();
    // Set only after the children have entered; actions or timers this node started earlier were
    // added paused and are resumed just below.
    running_ = true;
    Stage::shared().scheduler().resumeTarget(this);
    Stage::shared().actionManager().resumeTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    auto copy = children_;
    for (auto& c : copy)
        c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto copy = children_;
    for (auto& c : copy)
        c->onExitTransitionDidStart();
}

void Node::onExit() {
    Stage::shared().scheduler().pauseTarget(this);
    Stage::shared().actionManager().pauseTarget(this);
    running_ = false;
    auto copy = children_;
    for (auto& c : copy)
        c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto copy = children_;
    for (auto& c : copy)
        c->cleanup();
}

Action* Node::runAction(Action* action) {
    Stage::shared().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Stage::shared().actionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Stage::shared().actionManager().removeAction(action);
}
size_t Node::numberOfRunningActions() const {
    return Stage::shared().actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleFunction(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                            float delay) {
    Stage::shared().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::unscheduleKey(const std::string& key) {
    Stage::shared().scheduler().unschedule(this, key);
}
bool Node::isScheduledKey(const std::string& key) const {
    return Stage::shared().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllSelectors() {
    Stage::shared().scheduler().unscheduleAllForTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    sortChildren();
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    size_t i = 0;
    // Relies on the sort: children with negative z come first and are drawn behind this node's own
    // picture, those from 0 up in front of it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine

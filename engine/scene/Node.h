#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/ScreenChange.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph.
// Ownership rule: a parent holds one reference to each child; `parent()` is a plain back pointer.
// A node's actions and timers never outlive it: they end with cleanup() or its destruction.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create() { return makeRef<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // --- transform (points; rotation in degrees, clockwise) ---
    Point position() const { return position_; }
    virtual void setPosition(Point p) { changeTo(position_, p); }
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    // Anchor in fractions of the content size: (0,0) bottom-left, (0.5,0.5) centre.
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point p) { changeTo(anchor_, p); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { changeTo(contentSize_, s); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; reading it is only meaningful while x and y agree.
    float scale() const { return scaleX_; }
    void setScaleX(float s) { changeTo(scaleX_, s); }
    void setScaleY(float s) { changeTo(scaleY_, s); }
    void setScale(float s) {
        changeTo(scaleX_, s);
        changeTo(scaleY_, s);
    }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { changeTo(rotation_, degrees); }
    // When set, the position is where the bottom-left corner goes (layers, scenes), while
    // scale and rotation still act about the anchor point.
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoresAnchorForPosition(bool v) { changeTo(ignoreAnchorForPosition_, v); }

    // --- look ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { changeTo(visible_, v); }
    // 0 (transparent) to 255 (opaque); applies to this node's own drawing.
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { changeTo(opacity_, o); }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int zOrder() const { return zOrder_; }

    // --- tree ---
    void addChild(Node* child) { addChild(child, child->zOrder_, child->tag_); }
    void addChild(Node* child, int z) { addChild(child, z, child->tag_); }
    void addChild(Node* child, int z, int tag);
    // Removes a child; with cleanup its actions and timers (and its children's) end too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    // The first child with that tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    // --- geometry ---
    // Axis-aligned box of the content in the parent's space (with scale and rotation).
    virtual Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its children's actions and timers.
    virtual void cleanup();

    // --- actions ---
    // Starts an action on this node; it is stepped from the next frame on. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t numberOfRunningActions() const;

    // --- timers (member functions of this node, fired by the scheduler) ---
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleFunction(
            keyOf(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void schedule(void (T::*method)(), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleFunction(
            keyOf(method), [self, method](float) { (self->*method)(); }, interval, repeat, delay);
    }
    template <class M>
    void unschedule(M method) {
        unscheduleKey(keyOf(method));
    }
    template <class M>
    bool isScheduled(M method) const {
        return isScheduledKey(keyOf(method));
    }
    void scheduleFunction(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                          float delay);
    void unscheduleKey(const std::string& key);
    bool isScheduledKey(const std::string& key) const;
    void unscheduleAllSelectors();

    // --- drawing ---
    // Draws this node and its subtree with `parentToWorld` as the parent's transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Sorting key for equal z-orders: the order in which children were added.
    uint64_t orderOfArrival() const { return arrival_; }

  protected:
    void sortChildren();
    // Sets a field that shows on screen; a new value means the window must be drawn again.
    template <class T>
    static void changeTo(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ScreenChange::mark();
    }

  private:
    template <class M>
    static std::string keyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;
    bool childrenDirty_ = false;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
};

}  // namespace engine

#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger on the screen, in window points with the origin at the bottom-left.
class Touch {
  public:
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    int id() const { return id_; }

    void begin(int id, Point p) {
        id_ = id;
        start_ = previous_ = location_ = p;
    }
    void moveTo(Point p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_ = 0;
    Point location_, previous_, start_;
};

// Receives single touches from the touch dispatcher. A handler claims a touch by returning
// true from touchBegan; only claimed touches bring it the moves, the end or the cancel.
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch&) {}
    virtual void touchEnded(Touch&) {}
    virtual void touchCancelled(Touch&) {}
};

}  // namespace engine

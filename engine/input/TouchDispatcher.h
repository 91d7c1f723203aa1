#pragma once

#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Hands the single touch to targeted handlers ordered by priority (lower first; among equal
// priorities the handler registered last comes first). A handler that claims a touch gets its moves
// and end; a swallowing claimer hides the touch from every handler after it.
// Input arrives from the host through the queue and is handled at one point of the frame.
// Ownership rule: handlers are not owned; each removes itself before it goes away.
class TouchDispatcher {
  public:
    static constexpr int kMenuPriority = -128;

    void addHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    bool hasHandler(const TouchHandler* handler) const;
    void removeAll();

    // While disabled (a scene transition runs) touches reach nobody.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Host side: queue input (window points, origin bottom-left).
    void queueDown(Point p);
    void queueMove(Point p);
    void queueUp(Point p);
    void queueCancel();
    // Delivers everything queued, in order.
    void dispatchQueued();

    // Direct delivery, used by dispatchQueued.
    void touchDown(Point p);
    void touchMove(Point p);
    void touchUp(Point p);
    void touchCancel();

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Entry {
        TouchHandler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
        bool claimed = false;
        bool removed = false;
    };
    struct Queued {
        Phase phase;
        Point p;
    };

    void deliver(Phase phase);
    void applyPending();

    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdds_;
    std::vector<Queued> queue_;
    Touch touch_;
    bool down_ = false;
    int nextId_ = 0;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine

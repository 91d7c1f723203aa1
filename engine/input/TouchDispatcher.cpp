/*
 * Turns queued pointer events into a single tracked touch and offers it to handlers in ascending
 * priority. dispatchQueued() replays the queue through the touch methods, which update the touch
 * and call deliver(). A handler's claim at the start decides whether it hears the rest. Handlers
 * may be added or removed from inside a callback: the list keeps its size while dispatching_ is
 * above zero, and applyPending() makes the changes afterwards.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler || hasHandler(handler)) return;
    Entry e{handler, priority, swallows, false, false};
    if (dispatching_) {
        pendingAdds_.push_back(e);
        return;
    }
    // Among equal priorities the newest comes first: it is usually what was put on top last.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), priority,
                               [](const Entry& x, int p) { return x.priority < p; });
    // lower_bound finds the first entry whose priority is not lower: adding 0 to the list 0, 0, 5
    // inserts at index 0.
    entries_.insert(at, e);
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    std::erase_if(pendingAdds_, [handler](const Entry& e) { return e.handler == handler; });
    for (Entry& e : entries_) {
        // Marking keeps the indexes of a running deliver() valid and stops further calls to this
        // handler at once.
        if (e.handler == handler) e.removed = true;
    }
    if (!dispatching_) applyPending();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    for (const Entry& e : entries_) {
        // A removed entry does not count, so a handler can be removed and added again within one
        // dispatch.
        if (e.handler == handler && !e.removed) return true;
    }
    for (const Entry& e : pendingAdds_) {
        if (e.handler == handler) return true;
    }
    return false;
}

void TouchDispatcher::removeAll() {
    for (Entry& e : entries_)
        e.removed = true;
    pendingAdds_.clear();
    if (!dispatching_) applyPending();
}

void TouchDispatcher::applyPending() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    // The pending list must be empty before the loop, since addHandler() would find each handler
    // there and ignore it as a duplicate.
    auto adds = std::move(pendingAdds_);
    pendingAdds_.clear();
    for (const Entry& e : adds)
        addHandler(e.handler, e.priority, e.swallows);
}

void TouchDispatcher::queueDown(Point p) {
    queue_.push_back({Phase::Began, p});
}
void TouchDispatcher::queueMove(Point p) {
    queue_.push_back({Phase::Moved, p});
}
void TouchDispatcher::queueUp(Point p) {
    queue_.push_back({Phase::Ended, p});
}
void TouchDispatcher::queueCancel() {
    queue_.push_back({Phase::Cancelled, {}});
}

void TouchDispatcher::dispatchQueued() {
    // Events queued by a handler during this loop land in the fresh queue and wait for the next
    // call.
    auto queued = std::move(queue_);
    queue_.clear();
    for (const Queued& q : queued) {
        switch (q.phase) {
            case Phase::Began:
                touchDown(q.p);
                break;
            case Phase::Moved:
                touchMove(q.p);
                break;
            case Phase::Ended:
                touchUp(q.p);
                break;
            case Phase::Cancelled:
                touchCancel();
                break;
        }
    }
}

void TouchDispatcher::touchDown(Point p) {
    if (down_) touchCancel();  // a lost "up" must not leave handlers waiting
    down_ = true;
    touch_.begin(++nextId_, p);
    deliver(Phase::Began);
}

void TouchDispatcher::touchMove(Point p) {
    if (!down_) return;
    touch_.moveTo(p);
    deliver(Phase::Moved);
}

void TouchDispatcher::touchUp(Point p) {
    if (!down_) return;
    // The position is updated first so that handlers see where the finger lifted.
    touch_.moveTo(p);
    deliver(Phase::Ended);
    down_ = false;
}

void TouchDispatcher::touchCancel() {
    if (!down_) return;
    deliver(Phase::Cancelled);
    down_ = false;
}

void TouchDispatcher::deliver(Phase phase) {
    if (phase == Phase::Began) {
        // Claims are reset even while disabled, so a touch that starts then cannot inherit those
        // of an earlier one.
        for (Entry& e : entries_)
            e.claimed = false;
    }
    if (!enabled_) return;
    // This is a counter, not a flag, so a nested delivery does not apply changes under the outer
    // loop.
    ++dispatching_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (phase == Phase::Began) {
            bool claimed = entries_[i].handler->touchBegan(touch_);
            // The handler may have removed itself inside the callback, and then its claim is
            // dropped and swallows nothing.
            if (claimed && !entries_[i].removed) {
                entries_[i].claimed = true;
                // Later entries never see this touch begin, so they hold no claim and get none of
                // its moves or its end.
                if (entries_[i].swallows) break;
            }
            continue;
        }
        if (!entries_[i].claimed) continue;
        TouchHandler* h = entries_[i].handler;
        switch (phase) {
            case Phase::Moved:
                h->touchMoved(touch_);
                break;
            case Phase::Ended:
                h->touchEnded(touch_);
                break;
            case Phase::Cancelled:
                h->touchCancelled(touch_);
                break;
            case Phase::Began:
                break;
        }
        if (phase != Phase::Moved && i < entries_.size()) entries_[i].claimed = false;
    }
    --dispatching_;
    if (!dispatching_) applyPending();
}

}  // namespace engine

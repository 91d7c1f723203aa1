#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Renderer;

// What every node of the game shares: its timers, its running actions, the touch dispatch, the
// window size and the renderer. The director fills it in and drives it once per frame; nodes
// only use it, so the scene classes need nothing from the layers above them.
// Ownership rule: the stage owns the scheduler, the action manager and the dispatcher; it borrows
// the renderer from whoever made it.
class Stage {
  public:
    static Stage& shared();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // The window in points; zero until a view is attached.
    Size winSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }
    // Null when nothing draws (tests without a GL context, the game before its surface).
    Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Drops every timer, action and touch handler, and forgets the window and the renderer.
    void reset();

  private:
    Stage() = default;

    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    Size winSize_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine

#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-window node that can take touches. It has the window's size, puts its bottom-left
// corner at its position and scales about its anchor point (the centre by default).
// Touch registration lives while the layer is in the running scene.
class Layer : public Node, public TouchHandler {
  public:
    static RefPtr<Layer> create() { return makeRef<Layer>(); }
    bool init() override;
    ~Layer() override;

    // Turns touch handling on or off; while on and running, registerWithTouchDispatcher() is in force.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Registers this layer as a targeted handler; the default is priority 0, not swallowing.
    virtual void registerWithTouchDispatcher();

    bool touchBegan(Touch&) override { return false; }

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
};

}  // namespace engine

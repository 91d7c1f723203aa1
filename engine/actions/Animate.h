#pragma once

#include "engine/actions/Animation.h"
#include "engine/scene/Action.h"

namespace engine {

// Plays an animation's frames on a sprite: frame i shows from i * delay on, for every loop.
// The sprite keeps the last frame at the end.
class Animate : public ActionInterval {
  public:
    static RefPtr<Animate> create(Animation* animation);
    // Shows the first frame at once, so the sprite never draws its whole sheet for a frame.
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RefPtr<FiniteTimeAction> clone() const override { return create(animation_.get()); }
    Animation* animation() const { return animation_.get(); }

  private:
    RefPtr<Animation> animation_;
};

}  // namespace engine

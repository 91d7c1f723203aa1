/*
 * Maps an action's progress to a frame of an animation and shows it on the target sprite. The
 * duration is fixed at creation, so later changes to the animation's loops or delay do not alter
 * it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) {
    RefPtr<Animate> a(new Animate());
    a->animation_ = animation ? RefPtr<Animation>(animation) : Animation::create();
    a->setDuration(a->animation_->duration() * a->animation_->loops());
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    update(0);
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    size_t n = frames.size();
    size_t index = n - 1;
    if (t < 1) {
        double loops = std::max(1u, animation_->loops());
        // With 4 frames and 2 loops, t = 0.625 gives 1.25 loops, so 0.25 into the round and index
        // 1.
        double inLoop = t * loops - std::floor(t * loops + ActionInterval::kEpsilon);
        if (inLoop < 0) inLoop = 0;
        index = std::min(n - 1, static_cast<size_t>(std::floor(inLoop * n + ActionInterval::kEpsilon)));
    }
    if (!sprite->isFrameDisplayed(frames[index])) sprite->setDisplayFrame(frames[index]);
}

}  // namespace engine

/*
 * Fills an animation with frames: a given list is copied in with its timing, while a picture file
 * adds one frame at the end.
 */
#include "engine/actions/Animation.h"

namespace engine {

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delay,
                                                    unsigned loops) {
    RefPtr<Animation> a = create();
    a->frames_ = frames;
    a->delay_ = delay;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    frames_.push_back(SpriteFrame::createWithFile(file));
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
  public:
    static RefPtr<Animation> create() { return RefPtr<Animation>(new Animation()); }
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delay,
                                                    unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    // Adds the whole picture of a file as a frame (a missing file adds an empty frame).
    void addSpriteFrameWithFileName(const std::string& file);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n; }
    double duration() const { return static_cast<double>(frames_.size()) * delay_; }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

}  // namespace engine

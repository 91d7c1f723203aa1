#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// The silent backend used when no audio device opens: every call is accepted and nothing plays.
class NullAudioBackend : public AudioBackend {
  public:
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Always false: nothing ever plays.
    bool isMusicPlaying() const override;
    // Always 0: nothing ever plays.
    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

// The browser's sound: every call goes on to the real backend (SDL_mixer on Web Audio; none when
// the page has no audio) and is also written to the page's record, in the headless runner's
// "music FILE", "music-pause", ... words, so the page's test can hear what the game asked for.
class PageAudioBackend : public engine::AudioBackend {
  public:
    explicit PageAudioBackend(std::unique_ptr<engine::AudioBackend> real);

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

  private:
    void record(const std::string& event);

    std::unique_ptr<engine::AudioBackend> real_;
    bool musicPlaying_ = false;  // what the game asked for, when there is no real device
};

#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

// Real sound through SDL2_mixer: 44.1 kHz stereo, MP3 and WAV. Decoded music and effects are
// cached by path for the backend's lifetime (decoded once, kept across stop). Effects get a
// mixer channel each; channels are added when all are busy, so effects never cut each other off.
//
// Ownership: at most one instance at a time, since it owns the process's mixer device; the
// destructor halts everything, frees all decoded data and closes the device.
class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Opens the default audio device; null (with one log line) when there is none or the mixer
    // library cannot be loaded.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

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
    explicit SdlMixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}

    // Decoded data for the path, loading it on first use; null (logged once) when it cannot load.
    Mix_Music* musicFor(const std::string& name, const std::string& path);
    Mix_Chunk* chunkFor(const std::string& name, const std::string& path);
    // A channel to start an effect on, adding channels when every one is busy; -1 when none.
    int freeChannel();

    const MixerLibrary& mix_;
    std::unordered_map<std::string, Mix_Music*> music_;   // null value: failed, already logged
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null value: failed, already logged
    std::vector<unsigned> channelEffect_;                 // id of the effect last started on each channel
    unsigned nextEffectId_ = 1;
};

}  // namespace engine

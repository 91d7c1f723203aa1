#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's one door to sound: background music and effects, named relative to the resource
// root. The process-wide instance owns one backend; until one is set it opens the SDL_mixer
// backend on first use, or falls back to silence when no audio device opens (the mixer logs
// one line saying why).
// Call only from the game's thread.
class AudioEngine {
  public:
    // The process-wide instance.
    static AudioEngine& shared();

    // Replaces (and destroys) the current backend; null means "open the default on next use".
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use, opening the default first when none is set.
    AudioBackend& backend();

    // Starts the track from its beginning, replacing whatever music plays.
    void playBackgroundMusic(const std::string& name, bool loop);
    // Stops the music, keeping its decoded data for a later play of the same file.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music plays (not stopped, paused or finished).
    bool isBackgroundMusicPlaying();

    // Starts a new, overlapping instance of the effect. Returns its id, or 0 when nothing plays.
    unsigned playEffect(const std::string& name, bool loop = false);
    // Stops one effect; a stale or unknown id is ignored.
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

  private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine

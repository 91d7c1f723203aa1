#pragma once

#include <string>

namespace engine {

// What the audio engine needs from a sound system: one background track and any number of
// overlapping effects. Every call gets both the game's resource-relative name (what recordings
// report) and the resolved file path (what gets decoded).
//
// Ownership: the AudioEngine owns its one backend; a backend owns all decoded sound data.
// A file that cannot be played logs one tagged line per file and plays nothing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the file from its beginning, replacing any music; loops forever when loop is true.
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    // Stops the music; its decoded data stays loaded for a later play of the same file.
    virtual void stopMusic() = 0;
    // Holds the music where it is; no effect when nothing plays.
    virtual void pauseMusic() = 0;
    // Continues paused music from where it was held.
    virtual void resumeMusic() = 0;
    // True while music is started and neither stopped, paused nor finished.
    virtual bool isMusicPlaying() const = 0;

    // Starts a new, independent instance of the effect (forever when loop is true). Returns an id
    // unique for the backend's lifetime, or 0 when nothing plays (missing or undecodable file).
    virtual unsigned playEffect(const std::string& name, const std::string& path, bool loop) = 0;
    // Stops the effect with that id; stale, unknown and 0 ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    // Holds every playing effect.
    virtual void pauseAllEffects() = 0;
    // Continues every held effect.
    virtual void resumeAllEffects() = 0;
    // Stops every effect, playing or held.
    virtual void stopAllEffects() = 0;
};

}  // namespace engine

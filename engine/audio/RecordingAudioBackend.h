#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend that plays nothing but keeps the state a real one would (music playing or paused,
// live effects) and records every call as one line: "T effect FILE", "T music FILE" (a looping
// track), "T music-once FILE" (a track played once), "T music-stop", "T music-pause",
// "T music-resume", "T effects-pause", "T effects-resume", "T effects-stop" or "T effect-stop ID".
// T is the clock's game time in seconds with three decimals, FILE the resource-relative name the
// game asked for. Used by the headless host and tests.
//
// A missing file is still recorded, logs one tagged line per file and starts nothing (id 0).
// Effects have no length here: a started effect stays live until it is stopped, or, as on a mixer
// with kChannels channels, until a new effect takes the place of the oldest one that does not loop.
class RecordingAudioBackend : public AudioBackend {
  public:
    using Clock = std::function<double()>;
    static constexpr size_t kChannels = 32;

    // Records into memory or, when logPath is not empty, streams each line to that file instead
    // (created or truncated), so a long run keeps no history in memory. When the file cannot be
    // opened, one line is logged and the lines are kept in memory.
    explicit RecordingAudioBackend(Clock clock, const std::string& logPath = "");
    ~RecordingAudioBackend() override;

    RecordingAudioBackend(const RecordingAudioBackend&) = delete;
    RecordingAudioBackend& operator=(const RecordingAudioBackend&) = delete;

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

    // Every line recorded in memory since construction or the last clear(), oldest first, no
    // newlines; empty when the lines go to a file.
    const std::vector<std::string>& lines() const { return lines_; }
    // Forgets the recorded lines (not the file's, nor the playing state).
    void clear() { lines_.clear(); }

    // Name of the current music track; empty when none is started.
    const std::string& musicName() const { return musicName_; }
    // Whether the last track started was asked to loop.
    bool musicLoops() const { return musicLoops_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Resource-relative names of the live effects by id (paused ones included).
    const std::map<unsigned, std::string>& liveEffects() const { return effects_; }
    bool areEffectsPaused() const { return effectsPaused_; }

  private:
    void record(const std::string& event);
    // True when the file exists; logs once per name when it does not.
    bool present(const std::string& name, const std::string& path);

    Clock clock_;
    std::FILE* file_ = nullptr;
    std::vector<std::string> lines_;
    std::set<std::string> reportedMissing_;
    std::string musicName_;
    bool musicPaused_ = false;
    bool musicLoops_ = false;
    std::map<unsigned, std::string> effects_;
    std::set<unsigned> looping_;
    bool effectsPaused_ = false;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine

/*
 * Stands in for a sound device by writing down each request and tracking which music and effects
 * would be live. Play, stop, pause and resume calls log their line first and then update the
 * state, so a request that starts nothing still shows up. Lines go to the open log file, or to
 * memory when there is none.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(Clock clock, const std::string& logPath) : clock_(std::move(clock)) {
    if (logPath.empty()) return;
    file_ = std::fopen(logPath.c_str(), "w");
    if (!file_) Log::tagged("audio", "cannot write the sound log %s", logPath.c_str());
}

RecordingAudioBackend::~RecordingAudioBackend() {
    if (file_) std::fclose(file_);
}

void RecordingAudioBackend::record(const std::string& event) {
    char time[32];
    // Without a clock the time is 0.000; at 1.5 s a music stop reads "1.500 music-stop".
    std::snprintf(time, sizeof time, "%.3f ", clock_ ? clock_() : 0.0);
    if (!file_) {
        lines_.push_back(time + event);
        return;
    }
    // Flushed per line so the log is complete even when the run is cut short.
    std::fprintf(file_, "%s%s\n", time, event.c_str());
    std::fflush(file_);
}

bool RecordingAudioBackend::present(const std::string& name, const std::string& path) {
    if (FileUtils::fileExists(path)) return true;
    if (reportedMissing_.insert(name).second) Log::tagged("audio", "missing sound %s", name.c_str());
    return false;
}

void RecordingAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    record((loop ? "music " : "music-once ") + name);
    // A missing file leaves the name empty, so the previous track counts as ended and
    // isMusicPlaying() returns false.
    musicName_ = present(name, path) ? name : "";
    musicLoops_ = loop;
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    record("music-stop");
    musicName_.clear();
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record("music-pause");
    // Pausing with no track has no effect on the state, so a later track never starts out held.
    musicPaused_ = !musicName_.empty();
}

void RecordingAudioBackend::resumeMusic() {
    record("music-resume");
    musicPaused_ = false;
}

bool RecordingAudioBackend::isMusicPlaying() const {
    return !musicName_.empty() && !musicPaused_;
}

unsigned RecordingAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    record("effect " + name);
    if (!present(name, path)) return 0;
    if (effects_.size() >= kChannels) {
        // Every channel busy: the oldest effect that does not loop has surely ended by now.
        auto oldest = effects_.begin();
        // Ids rise and the map is sorted by id, so the first match is the oldest. With ids 1 to 32
        // live and 1 and 2 looping, 3 gives way to 33. If all of them loop, the oldest loop goes.
        for (auto it = effects_.begin(); it != effects_.end(); ++it) {
            if (!looping_.count(it->first)) {
                oldest = it;
                break;
            }
        }
        looping_.erase(oldest->first);
        effects_.erase(oldest);
    }
    // Counting starts at 1, which keeps 0 free to mean that nothing started.
    unsigned id = nextEffectId_++;
    effects_[id] = name;
    if (loop) looping_.insert(id);
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("effect-stop " + std::to_string(id));
    effects_.erase(id);
    looping_.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("effects-pause");
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("effects-resume");
    effectsPaused_ = false;
}

void RecordingAudioBackend::stopAllEffects() {
    record("effects-stop");
    effects_.clear();
    looping_.clear();
    effectsPaused_ = false;
}

}  // namespace engine

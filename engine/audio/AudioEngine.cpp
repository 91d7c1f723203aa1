#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Drop the old backend first so a device it holds is closed before a new one opens.
    backend_.reset();
    backend_ = std::move(backend);
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        backend_ = SdlMixerAudioBackend::open();
        // open() has already logged why there is no device; the game just plays silently.
        if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    }
    return *backend_;
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    backend().playMusic(name, FileUtils::fullPathForResource(name), loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend().stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    return backend().playEffect(name, FileUtils::fullPathForResource(name), loop);
}

void AudioEngine::stopEffect(unsigned id) {
    backend().stopEffect(id);
}
void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

}  // namespace engine

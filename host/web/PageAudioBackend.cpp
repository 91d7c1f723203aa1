/*
 * Writes each request that changes the sound to the page's record, stamped with the game's time,
 * then passes it to the wrapped backend if there is one. The record comes first and needs no
 * device, so the page sees the requests with or without sound.
 */
#include "host/web/PageAudioBackend.h"

#include "host/web/WebPage.h"
#include "jni/NativeEntries.h"

PageAudioBackend::PageAudioBackend(std::unique_ptr<engine::AudioBackend> real) : real_(std::move(real)) {}

void PageAudioBackend::record(const std::string& event) {
    WebPage::recordAudio(event, Sudsy_gameTime());
}

void PageAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    record("music " + name);
    musicPlaying_ = true;
    if (real_) real_->playMusic(name, path, loop);
}

void PageAudioBackend::stopMusic() {
    record("music-stop");
    musicPlaying_ = false;
    if (real_) real_->stopMusic();
}

void PageAudioBackend::pauseMusic() {
    record("music-pause");
    musicPlaying_ = false;
    if (real_) real_->pauseMusic();
}

void PageAudioBackend::resumeMusic() {
    record("music-resume");
    musicPlaying_ = true;
    if (real_) real_->resumeMusic();
}

// The flag only follows the calls, so without a device a track that does not loop counts as
// playing until it is stopped or paused.
bool PageAudioBackend::isMusicPlaying() const {
    return real_ ? real_->isMusicPlaying() : musicPlaying_;
}

// Without a device the id is 0, so stopping that effect is recorded as "effect-stop 0".
unsigned PageAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    record("effect " + name);
    return real_ ? real_->playEffect(name, path, loop) : 0;
}

void PageAudioBackend::stopEffect(unsigned id) {
    record("effect-stop " + std::to_string(id));
    if (real_) real_->stopEffect(id);
}

void PageAudioBackend::pauseAllEffects() {
    record("effects-pause");
    if (real_) real_->pauseAllEffects();
}

void PageAudioBackend::resumeAllEffects() {
    record("effects-resume");
    if (real_) real_->resumeAllEffects();
}

void PageAudioBackend::stopAllEffects() {
    record("effects-stop");
    if (real_) real_->stopAllEffects();
}

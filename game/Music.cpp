/*
 * Plays effects and music through the shared audio engine, reading the two saved mute settings
 * anew at each call that heeds them; a setting never stored counts as not muted.
 */
#include "Music.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/UserDefault.h"

using engine::AudioEngine;
using engine::UserDefault;

namespace {
bool effectsMuted() {
    return UserDefault::shared().getBoolForKey("isSoundMute", false);
}
bool musicMuted() {
    return UserDefault::shared().getBoolForKey("isMuteOnOff", false);
}
}  // namespace

unsigned Music::playSound(const std::string& file) {
    // A muted effect returns 0 in place of a sound id.
    return effectsMuted() ? 0 : AudioEngine::shared().playEffect(file, false);
}

void Music::buttonClickSound() {
    playSound("Sounds/click.mp3");
}

// A looping effect goes on until stopEffect gets the id returned here, or stopAllEffect runs.
unsigned Music::playEffectInLoop(const std::string& file, bool loop) {
    return AudioEngine::shared().playEffect(file, loop);
}

void Music::stopEffect(unsigned id) {
    AudioEngine::shared().stopEffect(id);
}
void Music::stopAllEffect() {
    AudioEngine::shared().stopAllEffects();
}

void Music::playBackgrongInGameMusic(const std::string& file) {
    if (!musicMuted()) AudioEngine::shared().playBackgroundMusic(file, true);
}

void Music::playBackgroundMusicWithFile(const std::string& file) {
    playBackgrongInGameMusic(file);
}

void Music::stopBackgrongInGameMusic() {
    // While muted this leaves the engine alone; stopBackgroundMusic stops it either way.
    if (!musicMuted()) AudioEngine::shared().stopBackgroundMusic();
}

void Music::stopBackgroundMusic() {
    AudioEngine::shared().stopBackgroundMusic();
}

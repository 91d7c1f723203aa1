/*
 * Implements the audio interface with empty bodies, so callers need no check for a missing device.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::playMusic(const std::string&, const std::string&, bool) {}
void NullAudioBackend::stopMusic() {}
void NullAudioBackend::pauseMusic() {}
void NullAudioBackend::resumeMusic() {}
bool NullAudioBackend::isMusicPlaying() const {
    return false;
}
// 0 is the interface's id for "nothing plays", which stopEffect ignores.
unsigned NullAudioBackend::playEffect(const std::string&, const std::string&, bool) {
    return 0;
}
void NullAudioBackend::stopEffect(unsigned) {}
void NullAudioBackend::pauseAllEffects() {}
void NullAudioBackend::resumeAllEffects() {}
void NullAudioBackend::stopAllEffects() {}

}  // namespace engine

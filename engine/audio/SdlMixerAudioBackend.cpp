#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

bool deviceOpen = false;

// One line saying why a file gives silence; SDL's own message for a missing file is unhelpful.
void logUnplayable(const char* kind, const std::string& name, const std::string& path) {
    if (FileUtils::fileExists(path)) {
        Log::tagged("audio", "cannot decode %s %s: %s", kind, name.c_str(), Mix_GetError());
    } else {
        Log::tagged("audio", "missing %s %s", kind, name.c_str());
    }
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    assert(!deviceOpen && "only one SdlMixerAudioBackend may be open; destroy the old one first");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::tagged("audio", "cannot open an audio device: %s", SDL_GetError());
        return nullptr;
    }
    // Without MP3 support WAV still plays; the game's files then log as undecodable one by one.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::tagged("audio", "no MP3 decoder: %s", Mix_GetError());
    }
    // A small buffer keeps taps and their sounds together.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::tagged("audio", "cannot open an audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->channelEffect_.resize(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Halt before freeing: the mixer thread must not read a chunk that is gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Music* SdlMixerAudioBackend::musicFor(const std::string& name, const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) logUnplayable("music", name, path);
    music_[path] = music;
    return music;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& name, const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logUnplayable("sound", name, path);
    chunks_[path] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    // The old track stops even when the new one is missing: the game asked for the new one.
    Mix_HaltMusic();
    Mix_Music* music = musicFor(name, path);
    if (!music) return;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::tagged("audio", "cannot play music %s: %s", name.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}
void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
bool SdlMixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

int SdlMixerAudioBackend::freeChannel() {
    // Paused channels count as playing, so held effects keep their channels too.
    int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    int grown = Mix_AllocateChannels(count * 2);
    if (grown <= count) return -1;
    channelEffect_.resize(static_cast<size_t>(grown), 0);
    return count;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel < 0 || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::tagged("audio", "cannot play sound %s: %s", name.c_str(), Mix_GetError());
        return 0;
    }
    // Ids never repeat, so a stale id cannot match the effect that reuses its channel.
    unsigned id = nextEffectId_++;
    channelEffect_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    if (id == 0) return;
    for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
        if (channelEffect_[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelEffect_[channel] = 0;
            return;
        }
    }
}

void SdlMixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlMixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

}  // namespace engine

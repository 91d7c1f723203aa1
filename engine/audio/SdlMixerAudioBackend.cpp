#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

bool deviceOpen = false;

// One line saying why a file gives silence; SDL's own message for a missing file is unhelpful.
void logUnplayable(const char* kind, const std::string& name, const std::string& path) {
    if (FileUtils::fileExists(path)) {
        Log::tagged("audio", "cannot decode %s %s: %s", kind, name.c_str(), SDL_GetError());
    } else {
        Log::tagged("audio", "missing %s %s", kind, name.c_str());
    }
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    assert(!deviceOpen && "only one SdlMixerAudioBackend may be open; destroy the old one first");
    const MixerLibrary* mix = MixerLibrary::shared();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::tagged("audio", "cannot open an audio device: %s", SDL_GetError());
        return nullptr;
    }
    // Without MP3 support WAV still plays; the game's files then log as undecodable one by one.
    if ((mix->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::tagged("audio", "no MP3 decoder: %s", SDL_GetError());
    }
    // A small buffer keeps taps and their sounds together.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::tagged("audio", "cannot open an audio device: %s", SDL_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend(*mix));
    backend->channelEffect_.resize(static_cast<size_t>(mix->AllocateChannels(-1)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Halt before freeing: the mixer thread must not read a chunk that is gone.
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    for (auto& [path, chunk] : chunks_)
        mix_.FreeChunk(chunk);
    for (auto& [path, music] : music_)
        mix_.FreeMusic(music);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Music* SdlMixerAudioBackend::musicFor(const std::string& name, const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) return found->second;
    Mix_Music* music = mix_.LoadMUS(path.c_str());
    if (!music) logUnplayable("music", name, path);
    music_[path] = music;
    return music;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& name, const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = mix_.LoadWAV(path.c_str());
    if (!chunk) logUnplayable("sound", name, path);
    chunks_[path] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    // The old track stops even when the new one is missing: the game asked for the new one.
    mix_.HaltMusic();
    Mix_Music* music = musicFor(name, path);
    if (!music) return;
    if (mix_.PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::tagged("audio", "cannot play music %s: %s", name.c_str(), SDL_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    mix_.HaltMusic();
}
void SdlMixerAudioBackend::pauseMusic() {
    mix_.PauseMusic();
}
void SdlMixerAudioBackend::resumeMusic() {
    mix_.ResumeMusic();
}
bool SdlMixerAudioBackend::isMusicPlaying() const {
    return mix_.PlayingMusic() && !mix_.PausedMusic();
}

int SdlMixerAudioBackend::freeChannel() {
    // Paused channels count as playing, so held effects keep their channels too.
    int count = mix_.AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        if (!mix_.Playing(channel)) return channel;
    }
    int grown = mix_.AllocateChannels(count * 2);
    if (grown <= count) return -1;
    channelEffect_.resize(static_cast<size_t>(grown), 0);
    return count;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel < 0 || mix_.PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::tagged("audio", "cannot play sound %s: %s", name.c_str(), SDL_GetError());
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
            mix_.HaltChannel(static_cast<int>(channel));
            channelEffect_[channel] = 0;
            return;
        }
    }
}

void SdlMixerAudioBackend::pauseAllEffects() {
    mix_.Pause(-1);
}
void SdlMixerAudioBackend::resumeAllEffects() {
    mix_.Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    mix_.HaltChannel(-1);
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

}  // namespace engine

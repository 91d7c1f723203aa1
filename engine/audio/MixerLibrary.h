#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer entries the real audio backend calls, as a table. Native builds load the library
// when sound is first wanted instead of linking it: it and the codec libraries it pulls in take
// several milliseconds to load, which linked would all come before the first frame even when that
// frame plays nothing. The browser build links it and fills the table with the linked entries.
#define SUDSY_MIXER_ENTRIES(X) \
    X(Init)                    \
    X(Quit)                    \
    X(OpenAudio)               \
    X(CloseAudio)              \
    X(AllocateChannels)        \
    X(LoadMUS)                 \
    X(LoadWAV)                 \
    X(FreeMusic)               \
    X(FreeChunk)               \
    X(PlayMusic)               \
    X(HaltMusic)               \
    X(PauseMusic)              \
    X(ResumeMusic)             \
    X(PlayingMusic)            \
    X(PausedMusic)             \
    X(PlayChannel)             \
    X(HaltChannel)             \
    X(Playing)                 \
    X(Pause)                   \
    X(Resume)

struct MixerLibrary {
#define SUDSY_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    SUDSY_MIXER_ENTRIES(SUDSY_MIXER_MEMBER)
#undef SUDSY_MIXER_MEMBER

    // The process's mixer library, loaded on the first call; null when it cannot be loaded (the
    // reason logged once: the game then plays silently).
    static const MixerLibrary* shared();
    // Loads the library of that file name and every entry above; false with the reason in *failure
    // when the file or an entry is missing. (What shared() uses; a name of its own for tests.)
    static bool load(const std::string& file, MixerLibrary& out, std::string* failure);
    // The file name native builds load.
    static const char* fileName();
};

}  // namespace engine

/*
 * Fills a table of SDL2_mixer function pointers, either from entries linked into the browser build
 * or by looking each one up in a library opened at run time. shared() does this once per process
 * and hands out the same table afterwards.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

const char* MixerLibrary::fileName() {
#ifdef __ANDROID__
    return "libSDL2_mixer.so";  // apps ship it under its plain name
#else
    return "libSDL2_mixer-2.0.so.0";
#endif
}

#ifdef __EMSCRIPTEN__

bool MixerLibrary::load(const std::string&, MixerLibrary& out, std::string*) {
#define SUDSY_MIXER_LINKED(name) out.name = &Mix_##name;
    SUDSY_MIXER_ENTRIES(SUDSY_MIXER_LINKED)
#undef SUDSY_MIXER_LINKED
    return true;
}

#else

namespace {

template <typename Entry>
bool resolve(void* object, const std::string& file, const char* name, Entry& entry, std::string* failure) {
    entry = reinterpret_cast<Entry>(SDL_LoadFunction(object, name));
    if (!entry && failure) *failure = file + " has no " + name;
    return entry != nullptr;
}

}  // namespace

bool MixerLibrary::load(const std::string& file, MixerLibrary& out, std::string* failure) {
    // Kept loaded for the process's life: the mixer's own thread runs code from it.
    void* object = SDL_LoadObject(file.c_str());
    if (!object) {
        if (failure) *failure = SDL_GetError();
        return false;
    }
    // Filled locally first, so a failed load leaves the caller's table untouched.
    MixerLibrary loaded;
// Expands once per listed entry: Init is looked up as "Mix_Init" and stored in loaded.Init. The
// first missing entry unloads the library and ends the load.
#define SUDSY_MIXER_RESOLVE(name)                                     \
    if (!resolve(object, file, "Mix_" #name, loaded.name, failure)) { \
        SDL_UnloadObject(object);                                     \
        return false;                                                 \
    }
    SUDSY_MIXER_ENTRIES(SUDSY_MIXER_RESOLVE)
#undef SUDSY_MIXER_RESOLVE
    out = loaded;
    return true;
}

#endif

const MixerLibrary* MixerLibrary::shared() {
    static MixerLibrary library;
    // A static's initializer runs once, so a failure is remembered too: later calls return null
    // without another attempt or log line.
    static const bool loaded = [] {
        std::string failure;
        if (load(fileName(), library, &failure)) return true;
        Log::tagged("audio", "cannot load the sound library: %s", failure.c_str());
        return false;
    }();
    return loaded ? &library : nullptr;
}

}  // namespace engine

#include "engine/audio/MixerLibrary.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// This test program links SDL2_mixer itself, so the library the engine loads is the very one the
// linker bound: every entry found must be the linked function of the same name.
TEST(MixerLibraryTest, LoadsEveryEntryTheLinkerWouldBind) {
    MixerLibrary loaded;
    std::string failure;
    ASSERT_TRUE(MixerLibrary::load(MixerLibrary::fileName(), loaded, &failure)) << failure;
#define SUDSY_EXPECT_LINKED(name) \
    EXPECT_EQ(reinterpret_cast<void*>(loaded.name), reinterpret_cast<void*>(&Mix_##name)) << "Mix_" #name;
    SUDSY_MIXER_ENTRIES(SUDSY_EXPECT_LINKED)
#undef SUDSY_EXPECT_LINKED
    EXPECT_EQ(MixerLibrary::shared()->PlayChannel, &Mix_PlayChannel);
}

TEST(MixerLibraryTest, AMissingLibraryOrEntryLoadsNothingAndSaysWhy) {
    struct Case {
        const char* file;
        const char* says;
    };
    // SDL itself is loaded and has no mixer entries.
    for (const Case& c : {Case{"libno-such-mixer.so.0", "libno-such-mixer.so.0"},
                          Case{"libSDL2-2.0.so.0", "libSDL2-2.0.so.0 has no Mix_Init"}}) {
        SCOPED_TRACE(c.file);
        MixerLibrary loaded;
        std::string failure;
        EXPECT_FALSE(MixerLibrary::load(c.file, loaded, &failure));
        EXPECT_NE(failure.find(c.says), std::string::npos) << failure;
        EXPECT_EQ(loaded.Init, nullptr);
        EXPECT_EQ(loaded.PlayChannel, nullptr);
    }
}

}  // namespace
}  // namespace engine

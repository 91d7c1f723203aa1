/*
 * Checks the music and sound switches through the native entries: that each change reaches the
 * settings file at once, survives a reload, and acts on audio that is already playing. Each test
 * boots its own harness, and so starts from fresh settings, then reads the recorded audio lines or
 * the file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "MainMenu.h"
#include "Music.h"
#include "engine/audio/AudioEngine.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {

std::string settingsFile(const GameHarness& game) {
    // Opens the file anew on each call, so it sees what is on disk now; a missing file gives an
    // empty string.
    std::ifstream in(game.writableDir().dir() + "settings.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool heard(const GameHarness& game, const std::string& what) {
    for (const std::string& l : game.sounds()) {
        // Drops the leading time, so "3.2 music-pause" compares as "music-pause". In a line with
        // no space, npos + 1 wraps to 0 and the whole line is compared.
        if (l.substr(l.find(' ') + 1) == what) return true;
    }
    return false;
}

TEST(GrownUpSwitchesTest, TheSwitchesAreWrittenAtOnceAndReadBackByANewStart) {
    GameHarness game;
    EXPECT_EQ(Sudsy_musicOn(), 1);
    EXPECT_EQ(Sudsy_soundsOn(), 1);
    Sudsy_setMusicOn(0);
    Sudsy_setSoundsOn(0);
    std::string file = settingsFile(game);
    // The stored flags mean muted, so a switch turned off is saved as true.
    EXPECT_NE(file.find("\"isMuteOnOff\": true"), std::string::npos) << file;
    EXPECT_NE(file.find("\"isSoundMute\": true"), std::string::npos) << file;
    // A new start reads the file afresh.
    UserDefault::resetShared();
    EXPECT_EQ(Sudsy_musicOn(), 0);
    EXPECT_EQ(Sudsy_soundsOn(), 0);
    Sudsy_setSoundsOn(1);
    UserDefault::resetShared();
    EXPECT_EQ(Sudsy_soundsOn(), 1);
    EXPECT_EQ(Sudsy_musicOn(), 0);
}

TEST(GrownUpSwitchesTest, MusicOffPausesAtOnceAndOnResumes) {
    GameHarness game;
    game.show(MainMenu::scene());
    game.frames(2);
    ASSERT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying());
    // Forget the calls made while starting, so what is heard below comes from the switches.
    game.clearSounds();
    Sudsy_setMusicOn(0);
    EXPECT_TRUE(heard(game, "music-pause"));
    EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying());
    Sudsy_setMusicOn(1);
    EXPECT_TRUE(heard(game, "music-resume"));
    EXPECT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying());
}

TEST(GrownUpSwitchesTest, MusicOffSinceTheStartBeginsWhenTurnedOn) {
    GameHarness game;
    // Turned off before the menu shows, so no track is waiting to be resumed and turning it on has
    // to start one.
    Sudsy_setMusicOn(0);
    game.show(MainMenu::scene());
    game.frames(2);
    EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying());
    Sudsy_setMusicOn(1);
    EXPECT_TRUE(heard(game, "music Sounds/In_game_bg.mp3"));
    EXPECT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying());
}

TEST(GrownUpSwitchesTest, SoundsOffStopsTheEffectsThatPlayAndSilencesNewOnes) {
    GameHarness game;
    Music::playSound("Sounds/Selection.mp3");
    game.clearSounds();
    Sudsy_setSoundsOn(0);
    EXPECT_TRUE(heard(game, "effects-stop"));
    // A result of 0 means that no effect was started.
    EXPECT_EQ(Music::playSound("Sounds/click.mp3"), 0u);
    Sudsy_setSoundsOn(1);
    EXPECT_NE(Music::playSound("Sounds/click.mp3"), 0u);
    EXPECT_TRUE(heard(game, "effect Sounds/click.mp3"));
}

}  // namespace

/*
 * Flips the music and sounds switches through the `Sudsy_` entry functions and checks the outcome
 * in the settings file, in the audio engine's playing state and in the harness's log of sounds.
 * The settings hold mutes, so a switch value of 0 appears on disk as a true key. The order of
 * calls is what the music tests vary: a flip before or after the menu is shown, or before or after
 * going to the background, decides whether a track is paused, resumed or begun.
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

// A file that cannot be opened gives an empty text, so the searches for a key in it fail and print
// nothing.
std::string settingsFile(const GameHarness& game) {
    std::ifstream in(game.writableDir().dir() + "settings.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares the whole text after an entry's first space, so "music" alone does not match "music
// Sounds/In_game_bg.mp3". An entry without a space is compared whole, since npos + 1 wraps to 0.
bool heard(const GameHarness& game, const std::string& what) {
    for (const std::string& l : game.sounds()) {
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
    // Switched off before the menu exists, so there is no paused track to resume; turning it on
    // has to log the track's own start, not "music-resume".
    Sudsy_setMusicOn(0);
    game.show(MainMenu::scene());
    game.frames(2);
    EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying());
    Sudsy_setMusicOn(1);
    EXPECT_TRUE(heard(game, "music Sounds/In_game_bg.mp3"));
    EXPECT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_TRUE(game.audio().musicLoops());
}

// Through the phone's entries: the return from the background plays music only when the switch,
// as it stands then, lets it, whenever the switch was flipped.
TEST(GrownUpSwitchesTest, TheReturnFromTheBackgroundFollowsTheSwitch) {
    struct Case {
        bool onAtStart;
        bool flipWhileAway;  // else just before going away
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.onAtStart ? "on, then off" : "off, then on") +
                     (c.flipWhileAway ? " while away" : " before going away"));
        GameHarness game;
        Sudsy_setMusicOn(c.onAtStart);
        game.show(MainMenu::scene());
        game.frames(2);
        ASSERT_EQ(AudioEngine::shared().isBackgroundMusicPlaying(), c.onAtStart);
        // The switch ends opposite to how it started, so a return that followed the state from
        // before the flip would fail in all four cases.
        bool on = !c.onAtStart;
        if (!c.flipWhileAway) Sudsy_setMusicOn(on);
        Sudsy_enterBackground();
        if (c.flipWhileAway) Sudsy_setMusicOn(on);
        game.frames(30);
        EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying()) << "nothing plays while away";
        Sudsy_enterForeground();
        game.frames(30);
        EXPECT_EQ(AudioEngine::shared().isBackgroundMusicPlaying(), on);
        EXPECT_EQ(Sudsy_musicOn(), on ? 1 : 0) << "the switch says what is heard";
        if (on) {
            EXPECT_TRUE(game.audio().musicLoops());
        }
    }
}

TEST(GrownUpSwitchesTest, SoundsOffStopsTheEffectsThatPlayAndSilencesNewOnes) {
    GameHarness game;
    Music::playSound("Sounds/Selection.mp3");
    game.clearSounds();
    Sudsy_setSoundsOn(0);
    EXPECT_TRUE(heard(game, "effects-stop"));
    // A handle of 0 means nothing was started; with sounds on again the same call has to give
    // another number.
    EXPECT_EQ(Music::playSound("Sounds/click.mp3"), 0u);
    Sudsy_setSoundsOn(1);
    EXPECT_NE(Music::playSound("Sounds/click.mp3"), 0u);
    EXPECT_TRUE(heard(game, "effect Sounds/click.mp3"));
}

}  // namespace

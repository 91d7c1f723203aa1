/*
 * Runs the whole game through a GameHarness and the native Sudsy_ entry points, then checks what
 * is shared across the process: the Director, the Application, the texture cache, the settings and
 * the log of sounds. The harness boots the game as it is built, and the game ends with it, so a
 * test that needs two starts builds two harnesses one after the other. The tests follow the
 * start-up screen and its kept files, surface and background events, and the mute switches.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "MainMenu.h"
#include "Music.h"
#include "Policy.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Transitions.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "jni/NativeEntries.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(SpineTest, LaunchShowsThePrivacyScreenAndMarksTheFirstLaunch) {
    // Called with a null pointer and before any harness exists, so the load entry has to answer
    // its fixed number without needing a game.
    EXPECT_EQ(Sudsy_onLoad(nullptr), 0x00010004);
    {
        // The inner scope ends this game before the second harness below is built; both would
        // otherwise work on the same shared Director.
        GameHarness game;
        EXPECT_TRUE(game.runningLayer<Policy>());
        EXPECT_TRUE(game.settings().getBoolForKey("firstLaunchDone"));
        EXPECT_DOUBLE_EQ(Director::shared().animationInterval(), 1.0 / 60);
    }
    GameHarness again;  // a later start with the key already set still opens on the notice
    EXPECT_TRUE(again.runningLayer<Policy>());
}

TEST(SpineTest, TheFirstScreenTakesEveryPictureItShowsFromThePrefetchAtEverySize) {
    // Two window sizes in each orientation: the small pair expects art at scale 1 and the large
    // pair at scale 2, so both the picture's name and its scale are checked.
    const struct {
        int width, height;
        float scale;  // of the panel's picture: 2 where the window shows the 2x art
    } cases[] = {{640, 960, 1}, {1080, 1920, 2}, {960, 640, 1}, {1920, 1280, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameHarness::Options options;
        options.width = c.width;
        options.height = c.height;
        options.prefetch = true;
        GameHarness game(options);
        ASSERT_TRUE(game.runningLayer<Policy>());
        // The panel of the window's orientation, both links and the button: none read twice.
        EXPECT_EQ(TextureCache::shared().prefetchedTaken(), 4u);
        // A window taller than it is wide uses the portrait panel: 640x960 gives modal_port,
        // 960x640 gives modal_land.
        const char* panel = c.height > c.width ? "policy/modal_port.png" : "policy/modal_land.png";
        EXPECT_EQ(TextureCache::shared().addImage(panel)->contentScale(), c.scale);
        EXPECT_TRUE(TextureCache::shared().addImage(panel)->isOpaque());
    }
}

// A first start keeps its compiled program and the first screen's decoded pictures; the next one
// takes them, and its first frame is the very picture the first start drew.
TEST(SpineTest, TheFirstFrameLooksTheSameWarmAndCold) {
    for (auto [width, height] : {std::pair{640, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // One directory serves both starts of a size, and each size gets a fresh one. That is why
        // the first start finds nothing kept and the second finds what the first wrote.
        testing_support::TempDir dir("warm-and-cold");
        GameHarness::Options options;
        options.width = width;
        options.height = height;
        options.prefetch = true;
        options.draw = true;
        options.drawEvery = 1;
        // The first frame, as the start drew it (the harness's boot runs it), and what the start
        // took from the kept files.
        auto firstFrame = [&](unsigned& programs, size_t& pictures) {
            GameHarness game(options, dir.dir());
            Renderer* renderer = Director::shared().renderer();
            // EXPECT with an explicit return, because ASSERT returns nothing and cannot be used in
            // a lambda that returns a vector. The empty vector then fails the size check below.
            EXPECT_TRUE(renderer);
            if (!renderer) return std::vector<uint8_t>{};
            // The counters and the pixels are taken before the extra frames, so they describe the
            // first frame alone.
            programs = renderer->programsFromCache();
            pictures = TextureCache::shared().prefetchedFromKept();
            std::vector<uint8_t> frame = renderer->readPixels();
            game.frames(2);  // the frame after the first picture writes what the start compiled
            return frame;
        };
        unsigned programs = 0;
        size_t pictures = 0;
        // The order of the two calls matters: the cold start has to run its extra frames and end
        // before the warm one can find any kept files.
        std::vector<uint8_t> cold = firstFrame(programs, pictures);
        EXPECT_EQ(programs, 0u);
        EXPECT_EQ(pictures, 0u);
        std::vector<uint8_t> warm = firstFrame(programs, pictures);
        EXPECT_EQ(programs, 1u) << "the one program the first frame draws with";
        EXPECT_EQ(pictures, 4u) << "the panel, both links and the button";
        // Four bytes a pixel, so 640x960 gives 2,457,600. Without this check two empty frames
        // would compare as equal.
        ASSERT_EQ(cold.size(), static_cast<size_t>(width) * height * 4);
        EXPECT_TRUE(cold == warm) << "the first frame differs warm and cold";
    }
}

// Sends a second surface of another size to a running game. The application and the scene must be
// the same objects as before, and the window size must stay 640x960 and not become 100x200.
TEST(SpineTest, ASecondSurfaceChangesNothing) {
    GameHarness game;
    Application* app = Application::sharedApplication();
    Scene* scene = Director::shared().runningScene();
    Sudsy_surfaceCreated(100, 200);
    game.frames(1);
    EXPECT_EQ(Application::sharedApplication(), app);
    EXPECT_EQ(Director::shared().runningScene(), scene);
    EXPECT_EQ(Director::shared().winSize(), (Size{640, 960}));
}

TEST(SpineTest, TheRunningScreenIsNamedByItsClassAndTheIncomingOneDuringATransition) {
    {
        GameHarness game;
        EXPECT_STREQ(Sudsy_runningScreen(), "Policy");
        Director::shared().replaceScene(TransitionFade::create(0.5, MainMenu::scene()));
        // Two frames are about 0.03 s of a 0.5 s fade, so the transition is still the running
        // scene when the name is asked for.
        game.frames(2);
        ASSERT_TRUE(dynamic_cast<TransitionScene*>(Director::shared().runningScene()));
        EXPECT_STREQ(Sudsy_runningScreen(), "MainMenu");
    }
    // The harness went out of scope above, and the entry must still return an empty string, not
    // null.
    EXPECT_STREQ(Sudsy_runningScreen(), "") << "no game, no screen";
}

TEST(SpineTest, BackgroundPausesTheGameAndItsSoundAndForegroundResumesThem) {
    GameHarness game;
    Music::playBackgrongInGameMusic("Sounds/In_game_bg.mp3");
    Music::playSound("Sounds/shower.mp3");
    game.frames(10);
    // The boot's one frame and these ten make 11/60 s, which is the 0.183 stamped on the sound
    // lines below.
    double before = game.now();
    Sudsy_enterBackground();
    EXPECT_FALSE(Director::shared().isAnimating());
    EXPECT_TRUE(game.audio().isMusicPaused());
    EXPECT_TRUE(game.audio().areEffectsPaused());
    // Two seconds' worth of frames, which must leave the game's clock exactly where it was.
    game.frames(120);
    EXPECT_EQ(game.now(), before) << "no game time passes in the background";
    Sudsy_enterForeground();
    EXPECT_TRUE(Director::shared().isAnimating());
    EXPECT_FALSE(game.audio().isMusicPaused());
    EXPECT_FALSE(game.audio().areEffectsPaused());
    Sudsy_frame(30.0f);  // what a host's wall clock might report
    EXPECT_EQ(game.now(), before);
    auto& lines = game.sounds();
    // Keeps lines.end() - 4 inside the list. The last four lines must show music before effects,
    // both on pausing and on resuming, and all at the same game time.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"0.183 music-pause", "0.183 effects-pause", "0.183 music-resume",
                                        "0.183 effects-resume"}));
}

// Makes the same seven calls under different mute settings and compares what reaches the audio
// log. With nothing muted each call leaves one line. The sound switch removes the two effects
// played through playSound and buttonClickSound; the music switch removes the first stop and both
// music starts. The looped effect and the last stop come through in every case.
TEST(SpineTest, MusicGates) {
    struct Case {
        bool soundMute;
        bool musicMute;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false,
         false,
         {"effect Sounds/Selection.mp3", "effect Sounds/click.mp3", "music-stop", "music Sounds/In_game_bg.mp3",
          "music Sounds/In_game_bg.mp3", "effect Sounds/shower.mp3", "music-stop"}},
        {true,
         false,
         {"music-stop", "music Sounds/In_game_bg.mp3", "music Sounds/In_game_bg.mp3", "effect Sounds/shower.mp3",
          "music-stop"}},
        {false,
         true,
         {"effect Sounds/Selection.mp3", "effect Sounds/click.mp3", "effect Sounds/shower.mp3", "music-stop"}},
    };
    for (const Case& c : cases) {
        GameHarness game;
        game.settings().setBoolForKey("isSoundMute", c.soundMute);
        game.settings().setBoolForKey("isMuteOnOff", c.musicMute);
        // Drops whatever the boot logged, so the list holds just the calls below.
        game.clearSounds();
        Music::playSound("Sounds/Selection.mp3");
        Music::buttonClickSound();
        Music::stopBackgrongInGameMusic();
        Music::playBackgrongInGameMusic("Sounds/In_game_bg.mp3");
        Music::playBackgroundMusicWithFile("Sounds/In_game_bg.mp3");
        Music::playEffectInLoop("Sounds/shower.mp3", true);  // no gate
        Music::stopBackgroundMusic();                        // no gate
        std::vector<std::string> got;
        // Cuts the time stamp at the first space only, so "0.183 effect Sounds/click.mp3" keeps
        // its second space and becomes "effect Sounds/click.mp3".
        for (const std::string& l : game.sounds())
            got.push_back(l.substr(l.find(' ') + 1));
        EXPECT_EQ(got, c.expected) << "sound mute " << c.soundMute << ", music mute " << c.musicMute;
    }
}

}  // namespace

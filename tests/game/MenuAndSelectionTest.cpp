// The main menu and the choice of baby, played through the real game.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "CharacterLayer.h"
#include "GamePlayScenebath.h"
#include "MainMenu.h"
#include "SelectionScene.h"
#include "WindowSizeTest.h"
#include "engine/app/Transitions.h"

using namespace engine;

namespace {

// Design positions (640 x 960 units) of the buttons.
const Point kPlay{128, 384};          // 0.2 W, 0.4 H
const Point kMoreGames{192, 211.2f};  // 0.3 W, 0.22 H
// Where the two babies rest once they have arrived; before that the second one is elsewhere, so
// taps here need a late enough time.
const Point kFirstBaby{160, 600};
const Point kSecondBaby{465, 350};
// Messages are compared as whole strings, so the order of the keys and the spacing count too.
const std::string kMoreAppMessage =
    R"({"calling_method_name":"loadMoreApp","calling_method_params":{"bundleid":"https://apps.example.org/sudsy-friends"}})";

// Cuts each line after its first space, which leaves "music-stop" or "music
// Sounds/In_game_bg.mp3", so that whole logs can be compared whatever the moment they were made. A
// line without a space stays whole.
std::vector<std::string> withoutTimes(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        out.push_back(l.substr(l.find(' ') + 1));
    return out;
}

// Runs each test at several window sizes, with positions written in design units and turned into
// window points by px(). Times are counted from t0, which showMenu() and showSelection() set; a
// test that shows a screen in another way must not rely on until().
class MenuAndSelectionTest : public WindowSizeTest {
  protected:
    // t0 is taken after the show, so any time the show itself uses does not count towards the
    // screen's timeline.
    ScreenRef<MainMenu> showMenu() {
        game.show(MainMenu::scene());
        t0 = game.now();
        return game.screen<MainMenu>();
    }
    ScreenRef<SelectionScene> showSelection() {
        game.show(SelectionScene::scene());
        t0 = game.now();
        return game.screen<SelectionScene>();
    }
    // Runs frames until `t` seconds after the screen was shown.
    void until(double t) { game.advance(t0 + t - game.now()); }
    // Art scaled to the window has this horizontal scale at rest.
    float restingScaleX() const { return window().size.width / 640; }
    using WindowSizeTest::tap;
    // A tap declared here hides the base class's overloads, which is why the using line above
    // brings them back for calls such as tap(320, 80).
    void tap(Point design) { tapAt(px(design)); }
    static void expectAt(Point got, Point design, const char* what) {
        EXPECT_NEAR(got.x, px(design).x, 1e-3) << what;
        EXPECT_NEAR(got.y, px(design).y, 1e-3) << what;
    }
    // Runs frames until `to` and tells, for each node, when its scale was largest and how large.
    std::vector<std::pair<double, float>> peakScales(const std::vector<Node*>& nodes, double to) {
        // A node whose scale does not rise above 0 keeps the pair {0, 0}. The comparison below is
        // strict, so of several frames with the same largest scale the first gives the time.
        std::vector<std::pair<double, float>> best(nodes.size(), {0, 0});
        // The small margin keeps rounding in the summed frame times from adding one more frame
        // past the end.
        while (game.now() < t0 + to - 1e-6) {
            game.frames(1);
            for (size_t i = 0; i < nodes.size(); ++i) {
                if (nodes[i]->scaleX() > best[i].second) best[i] = {game.now() - t0, nodes[i]->scaleX()};
            }
        }
        return best;
    }
    // The settings file as it is on disk now.
    std::string settingsFile() const {
        std::ifstream in(game.writableDir().path() / "settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    template <class T>
    T* transition() const {
        // Null when the running scene is of another class. Asking for the base TransitionScene
        // therefore tells whether any transition is still under way.
        return dynamic_cast<T*>(Director::shared().runningScene());
    }

    double t0 = 0;
};

// Nothing is shown first, so the tap lands on the screen the fixture starts with. The two settings
// are given values beforehand, as their defaults would pass the checks without the tap doing
// anything.
TEST_P(MenuAndSelectionTest, PrivacyOkForgetsTheBannerAndFadesToTheMenu) {
    game.settings().setBoolForKey("scaleY", true);
    game.settings().setIntegerForKey("adData", 50);
    tap(320, 80);
    EXPECT_FALSE(game.settings().getBoolForKey("scaleY"));
    EXPECT_EQ(game.settings().getIntegerForKey("adData"), 0);
    auto* fade = transition<TransitionFade>();
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.5);
    game.advance(0.5);
    EXPECT_FALSE(transition<TransitionScene>());
    EXPECT_TRUE(game.runningLayer<MainMenu>());
    // The request follows from the cleared settings: with a height still stored, the menu would
    // not ask again.
    EXPECT_EQ(game.messageNames(), (std::vector<std::string>{"loadAdMobBanner"})) << "a new banner is asked for";
}

TEST_P(MenuAndSelectionTest, TheButtonsComeAfterThreeSecondsAndPulseOnceASecond) {
    auto menu = showMenu();
    game.clearSounds();
    until(2.9);
    // The buttons do not exist yet at 2.9 s, so a tap on the place of Play must give neither a
    // sound nor a move.
    tap(kPlay);
    EXPECT_FALSE(menu->playButton());
    EXPECT_TRUE(game.effects().empty());
    EXPECT_FALSE(transition<TransitionScene>());

    until(3.05);
    ASSERT_TRUE(menu->playButton());
    ASSERT_TRUE(menu->moreGamesButton());
    expectAt(menu->playButton()->parent()->position(), kPlay, "play");
    expectAt(menu->moreGamesButton()->parent()->position(), kMoreGames, "more games");
    // Each pulse: 0.15 s after the buttons (then every second), 0.2 s wait, 0.2 s up, 0.2 s down.
    float resting = restingScaleX();
    // A pulse peaks 0.15 + 0.2 + 0.2 = 0.55 s after its second, so at 3.55 and 4.55, and is over
    // 0.2 s later. Each window ends at 4.05 or 5.05, between two pulses, where the scale must be
    // at rest again.
    for (double second : {3.0, 4.0}) {
        for (auto [when, most] : peakScales({menu->playButton(), menu->moreGamesButton()}, second + 1.05)) {
            EXPECT_NEAR(when, second + 0.55, 0.02);
            EXPECT_NEAR(most, 1.1f * resting, 1e-3);
        }
        EXPECT_NEAR(menu->playButton()->scaleX(), resting, 1e-4) << "back to its size before the next pulse";
    }
}

TEST_P(MenuAndSelectionTest, TheEyesCloseAndOpenEverySecond) {
    auto menu = showMenu();
    for (int k = 0; k < 5; ++k) {
        // Samples halfway between two changes, so a frame's delay does not matter: open at 0.5 s,
        // closed at 1.5 s, open at 2.5 s.
        until(k + 0.5);
        EXPECT_EQ(menu->closedEyes()->isVisible(), k % 2 == 1) << "at " << k + 0.5 << " s";
    }
}

TEST_P(MenuAndSelectionTest, EveryMenuRestartsTheMusicUnlessMusicIsOff) {
    struct Case {
        bool musicOff;
        std::vector<std::string> sounds;
    };
    // With music off the log must be empty, without even a stop.
    const Case cases[] = {{false, {"music-stop", "music Sounds/In_game_bg.mp3"}}, {true, {}}};
    for (const Case& c : cases) {
        game.settings().setBoolForKey("isMuteOnOff", c.musicOff);
        // The second visit meets a track that already plays, and must still stop it and begin it
        // anew.
        for (int visit = 0; visit < 2; ++visit) {
            game.clearSounds();
            showMenu();
            EXPECT_EQ(withoutTimes(game.sounds()), c.sounds) << "music off " << c.musicOff << ", visit " << visit;
            if (!c.musicOff) {
                EXPECT_TRUE(game.audio().musicLoops()) << "the track goes round, visit " << visit;
            }
        }
    }
}

TEST_P(MenuAndSelectionTest, TheBannerIsAskedForUntilItsHeightIsKnown) {
    game.clearMessages();
    auto menu = showMenu();
    EXPECT_EQ(game.messages(),
              (std::vector<std::string>{
                  R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"}));
    EXPECT_EQ(menu->scaleY(), 1);
    game.host("returnFromBanner", R"({"bundleid":"96"})");
    game.frames(1);
    // The banner's height in pixels is taken off the window's: at a height of 960, 96 pixels leave
    // a scale of 1 - 0.1 = 0.9.
    float squeezed = 1 - 96 / window().size.height;
    EXPECT_NEAR(menu->scaleY(), squeezed, 1e-6);

    game.clearMessages();
    // The new menu gets no answer from the host here, so its scale can come only from the height
    // kept from the first one.
    menu = showMenu();
    EXPECT_TRUE(game.messages().empty()) << "a known banner is not asked for again";
    EXPECT_NEAR(menu->scaleY(), squeezed, 1e-6);
    EXPECT_EQ(menu->anchorPoint(), (Point{0, 0}));
}

TEST_P(MenuAndSelectionTest, ABannerAnswerDuringTheFlipFitsTheSelectionScreen) {
    showMenu();
    until(3.2);
    tap(kPlay);
    ASSERT_TRUE(transition<TransitionFlipX>());
    auto selection = game.screen<SelectionScene>();
    ASSERT_TRUE(selection);
    // The answer arrives 0.3 s into the flip of 0.9 s, while both screens are involved; the 0.7 s
    // after it carry the clock past the end, to 1.0 s.
    game.advance(0.3);
    game.host("returnFromBanner", R"({"bundleid":"96"})");
    game.advance(0.7);
    ASSERT_FALSE(transition<TransitionScene>());
    ASSERT_EQ(game.runningLayer<SelectionScene>(), selection);
    EXPECT_NEAR(selection->scaleY(), 1 - 96 / window().size.height, 1e-6);
    EXPECT_EQ(selection->anchorPoint(), (Point{0, 0}));
    // The top of the screen, and the title with it, ends where the banner begins.
    EXPECT_NEAR(selection->convertToWorldSpace({0, window().size.height}).y, window().size.height - 96, 1e-3);
}

TEST_P(MenuAndSelectionTest, MoreGamesOpensTheStorePageEveryTimeAndTheMenuStays) {
    auto menu = showMenu();
    until(3.2);
    game.clearMessages();
    game.clearSounds();
    // Unlike Play, this button leaves the menu running, so the second tap has to count as well.
    tap(kMoreGames);
    tap(kMoreGames);
    EXPECT_EQ(game.messages(), (std::vector<std::string>{kMoreAppMessage, kMoreAppMessage}));
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3", "Sounds/Selection.mp3"}));
    game.advance(1);
    EXPECT_FALSE(transition<TransitionScene>());
    EXPECT_EQ(game.runningLayer<MainMenu>(), menu);
}

TEST_P(MenuAndSelectionTest, PlayTappedTwiceFlipsToOneSelectionScreen) {
    showMenu();
    until(3.2);
    game.clearSounds();
    tap(kPlay);
    tap(kPlay);
    auto* flip = transition<TransitionFlipX>();
    ASSERT_TRUE(flip);
    EXPECT_DOUBLE_EQ(flip->duration(), 0.9);
    // The incoming screen can already be had while the flip runs; the check after the flip shows
    // that it is the same one and not a second copy.
    auto selection = game.screen<SelectionScene>();
    EXPECT_TRUE(selection);
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"})) << "the second tap is ignored";
    game.advance(0.9);
    EXPECT_FALSE(transition<TransitionScene>());
    EXPECT_EQ(game.runningLayer<SelectionScene>(), selection);
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u) << "the menu was replaced, not kept underneath";
}

TEST_P(MenuAndSelectionTest, ArrivingAtTheSelectionClearsTheActivityMarkers) {
    // The markers are set to values other than their defaults, so that the checks prove a
    // clearing. The baby's key is set as well, to show that the clearing stops short of it.
    UserDefault& s = game.settings();
    for (const char* key : {"drinking_scene", "feeding_scene", "eating_scene"})
        s.setIntegerForKey(key, 3);
    s.setBoolForKey("bath_scene", true);
    s.setBoolForKey("dress_scene", true);
    s.setBoolForKey("second_character", true);
    showSelection();
    for (const char* key : {"drinking_scene", "feeding_scene", "eating_scene"})
        EXPECT_EQ(s.getIntegerForKey(key), 0) << key;
    EXPECT_FALSE(s.getBoolForKey("bath_scene"));
    EXPECT_FALSE(s.getBoolForKey("dress_scene"));
    EXPECT_TRUE(s.getBoolForKey("second_character")) << "the last choice is kept until a new one";
}

TEST_P(MenuAndSelectionTest, TheBabiesArriveOnTheirTimeline) {
    auto sel = showSelection();
    // The times sit 0.05 s on either side of the steps: the slide starts at about 0.5 s, the
    // babies are visible by 1.05 s, and the slide has ended by 1.55 s.
    until(0.45);
    ASSERT_TRUE(sel->firstBaby());
    EXPECT_FALSE(sel->firstBaby()->isVisible());
    EXPECT_FALSE(sel->secondBaby()->isEnabled());
    EXPECT_EQ(sel->secondBabyMenu()->position(), px(-900, 350));
    until(0.55);
    EXPECT_TRUE(sel->secondBaby()->isEnabled()) << "tappable as soon as it starts to slide";
    EXPECT_TRUE(sel->firstBaby()->isEnabled());
    EXPECT_GT(sel->secondBabyMenu()->numberOfRunningActions(), 0u);

    game.clearSounds();
    until(0.9);
    // The first baby is already enabled at this point, so it is being hidden that must keep the
    // tap from it.
    tap(kFirstBaby);
    EXPECT_TRUE(game.effects().empty()) << "the first baby is still hidden";
    EXPECT_FALSE(transition<TransitionScene>());
    until(1.05);
    EXPECT_TRUE(sel->firstBaby()->isVisible());
    EXPECT_TRUE(sel->secondBaby()->isVisible());
    until(1.45);
    EXPECT_GT(sel->secondBabyMenu()->numberOfRunningActions(), 0u);
    until(1.55);
    EXPECT_EQ(sel->secondBabyMenu()->position(), px(465, 350));
    EXPECT_EQ(sel->secondBabyMenu()->numberOfRunningActions(), 0u);
    EXPECT_EQ(sel->firstBabyMenu()->position(), px(160, 600));

    // Both pulse: waits of 0.2 s, then 0.5 s, then 0.5 s up and 0.5 s down, once a second.
    for (double peak : {2.2, 3.2}) {
        // Each window ends half a second after its peak, when the baby has shrunk back, so the
        // next window finds its own peak: frames up to 2.7 s give 2.2, those up to 3.7 s give 3.2.
        for (auto [when, most] : peakScales({sel->firstBaby(), sel->secondBaby()}, peak + 0.5)) {
            EXPECT_NEAR(when, peak, 0.02);
            EXPECT_NEAR(most, 1.1f * restingScaleX(), 1e-3);
        }
    }
}

TEST_P(MenuAndSelectionTest, TappingABabyStoresItTicksItAndOpensTheBathWithIt) {
    struct Case {
        Point tap;
        bool first;
        Point tick;
        const char* body;
    };
    // Each visit after the first meets the choice of the one before, in both orders, and
    // overwrites both keys.
    const Case cases[] = {{kSecondBaby, false, px(440, 250), "CharacterLayer/char2/body.png"},
                          {kFirstBaby, true, px(190, 550), "CharacterLayer/char1/body1.png"},
                          {kSecondBaby, false, px(440, 250), "CharacterLayer/char2/body.png"}};
    for (const Case& c : cases) {
        auto sel = showSelection();
        // The second baby's slide ends at about 1.5 s; only after that is it at the place the
        // cases tap.
        until(1.6);
        game.clearSounds();
        tap(c.tap);
        // The two keys must be opposites after each tap. Writing only the chosen one would leave
        // both true from the second visit on.
        EXPECT_EQ(game.settings().getBoolForKey("first_character"), c.first);
        EXPECT_EQ(game.settings().getBoolForKey("second_character"), !c.first);
        // On disk by the end of the tap's frame: a game killed right now still has the choice.
        std::string file = settingsFile();
        EXPECT_NE(file.find(std::string("\"first_character\": ") + (c.first ? "true" : "false")), std::string::npos)
            << file;
        EXPECT_NE(file.find(std::string("\"second_character\": ") + (c.first ? "false" : "true")), std::string::npos)
            << file;
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        ASSERT_TRUE(sel->tick());
        EXPECT_EQ(sel->tick()->position(), c.tick);
        EXPECT_EQ(sel->tick()->zOrder(), 5);
        // The schedule that starts pulses is stopped, but the action already running on the baby
        // is not, hence the two separate checks.
        EXPECT_FALSE(sel->isScheduled(&SelectionScene::animateButtons)) << "no new pulses";
        EXPECT_GT(sel->firstBaby()->numberOfRunningActions(), 0u) << "the pulse under way goes on";
        auto* tiles = transition<TransitionFadeDown>();
        ASSERT_TRUE(tiles);
        EXPECT_DOUBLE_EQ(tiles->duration(), 1.0);

        // Exactly the transition's length, after which the bath itself is the running scene and
        // its baby can be looked at.
        game.advance(1.0);
        auto* bath = game.runningLayer<GamePlayScenebath>();
        ASSERT_TRUE(bath);
        EXPECT_FALSE(transition<TransitionScene>());
        auto* body = static_cast<Sprite*>(bath->baby()->bodyContainer->getChildByTag(CharacterLayer::kBodyTag));
        ASSERT_TRUE(body && body->texture());
        // Only the end of the path is compared, as what stands before it depends on where the
        // resources lie.
        EXPECT_TRUE(body->texture()->path().ends_with(c.body)) << body->texture()->path();
    }
}

TEST_P(MenuAndSelectionTest, ATapOnTheSlidingBabyStopsItWhereItIs) {
    auto sel = showSelection();
    until(1.1);
    // The tap goes to where the menu is at this moment, not to kSecondBaby: at 1.1 s it is beyond
    // x = 550 in design units, while its resting place is 465.
    Point now = sel->secondBabyMenu()->position();
    ASSERT_GT(now.x, px(550, 0).x) << "the elastic swing carries it past its place";
    tapAt(now);
    ASSERT_TRUE(sel->tick());
    EXPECT_TRUE(game.settings().getBoolForKey("second_character"));
    Point stopped = sel->secondBabyMenu()->position();
    // Long enough for the slide to have ended, at about 2.0 s on the timeline, yet short of the
    // 1.0 s transition, so the selection screen can still be read.
    game.advance(0.9);
    EXPECT_EQ(sel->secondBabyMenu()->position(), stopped);
    EXPECT_GT(std::abs(stopped.x - px(465, 0).x), px(30, 0).x) << "it did not finish its slide";
}

TEST_P(MenuAndSelectionTest, TheHiddenBackAndForwardPlacesDoNothing) {
    showSelection();
    // Late enough for the babies to have arrived, so the silence is not due to a screen that is
    // still setting itself up.
    until(1.6);
    game.clearSounds();
    game.clearMessages();
    tap(76.8f, 150);  // back: 0.12 W
    tap(576, 120);    // forward: 0.9 W
    EXPECT_TRUE(game.effects().empty());
    EXPECT_TRUE(game.messages().empty());
    EXPECT_FALSE(transition<TransitionScene>());
    EXPECT_TRUE(game.runningLayer<SelectionScene>());
}

TEST_P(MenuAndSelectionTest, BackAndForwardHandlersMakeTheirMoves) {
    auto sel = showSelection();
    until(0.1);
    // Called directly, because taps on these places do nothing. The scene change shows after the
    // next frame, so one frame is run before looking for the transition.
    sel->backButtonTapped();
    game.frames(1);
    EXPECT_FALSE(sel->backButton()->isEnabled());
    auto* moveIn = transition<TransitionMoveInL>();
    ASSERT_TRUE(moveIn);
    EXPECT_DOUBLE_EQ(moveIn->duration(), 0.5);
    EXPECT_TRUE(game.runningLayer<MainMenu>());

    // A new screen is needed, as the first one is being left and its back button is disabled.
    sel = showSelection();
    game.clearSounds();
    sel->forwardButtonTapped1();
    game.frames(1);
    auto* tiles = transition<TransitionFadeDown>();
    ASSERT_TRUE(tiles);
    EXPECT_DOUBLE_EQ(tiles->duration(), 1.0);
    EXPECT_TRUE(game.runningLayer<GamePlayScenebath>());
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
}

TEST_P(MenuAndSelectionTest, ASelectionBelowABannerIsFittedAndItsBabiesStillAnswer) {
    // Stands in for a banner answer from before this screen: the flag says that a height is known,
    // and the number is that height in pixels.
    game.settings().setBoolForKey("scaleY", true);
    game.settings().setIntegerForKey("adData", 96);
    auto sel = showSelection();
    float squeezed = 1 - 96 / window().size.height;
    EXPECT_NEAR(sel->scaleY(), squeezed, 1e-6);
    EXPECT_EQ(sel->anchorPoint(), (Point{0, 0}));
    until(1.6);
    Point baby = px(kFirstBaby);
    // The window point is squeezed by hand, since px() maps design units to the full window. At
    // 640 x 960 the baby at y = 600 is seen at 600 * 0.9 = 540; x does not change, as only the
    // height is scaled.
    game.tap(baby.x, baby.y * squeezed);
    EXPECT_TRUE(game.settings().getBoolForKey("first_character"));
    EXPECT_TRUE(transition<TransitionFadeDown>());
}

// Runs the whole suite once for each entry of kSizes, so an expectation written in plain pixels
// instead of through px() or window() would hold at one size and fail at another.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuAndSelectionTest, ::testing::ValuesIn(WindowSizeTest::kSizes),
                         WindowSizeTest::sizeName);

}  // namespace

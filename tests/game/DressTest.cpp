/*
 * Plays the dress-up screen through touches: opening a category's board, choosing from it or
 * closing it, leaving the screen, and saving the picture for the photo screen. A table describes
 * the four categories, and the helpers use it to turn a category tag into taps and into the art
 * the baby should wear. Places on the board are converted through the open board, so open() has to
 * come before a tap on a thumbnail or on the close button. A derived fixture draws the window,
 * since its tests compare saved pictures with screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GamePlaySceneDress.h"
#include "GamePlaySceneSpa_1.h"
#include "SavePhotoScene.h"
#include "SelectionScene.h"
#include "WindowSizeTest.h"
#include "engine/app/Transitions.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/platform/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "support/FileSizeLimit.h"

using namespace engine;

namespace {

// `pattern` must hold exactly one %i. Text beyond 79 characters would be cut off, and the patterns
// used here stay far below that.
std::string format(const char* pattern, int n) {
    char text[80];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Both art patterns are numbered from 1, while thumbnails on the board are indexed from 0: index 2
// of category 11 puts on "Dress/dress/3.png".
struct Category {
    int tag;
    const char* button;
    Point menu;
    const char* thumbnails;
    const char* item;
};
// category() finds an entry by its place, so the tags have to stay in the order 11, 12, 13, 14
// without a gap.
const Category kCategories[] = {
    {11, "Dress/button/dressBtn.png", {80, 710}, "Dress/dress/dress_small/%i.png", "Dress/dress/%i.png"},
    {12, "Dress/button/capBtn.png", {80, 580}, "Dress/cap/cap_small/%i.png", "Dress/cap/%i.png"},
    {13, "Dress/button/shoseBtn.png", {80, 460}, "Dress/shose/shose_small/%i.png", "Dress/shose/%i.png"},
    {14, "Dress/button/dlassesBtn.png", {80, 340}, "Dress/glass/glass_small/%i.png", "Dress/glass/%i.png"},
};
const Category& category(int tag) {
    // Tag 12 gives entry 1. The tag is not checked, so only 11 to 14 may be passed.
    return kCategories[tag - 11];
}

// Design positions (640 x 960 units) of the navigation buttons' menus.
constexpr Point kForward{569, 481};
constexpr Point kReplay{572, 600};
constexpr Point kBack{569, 720};

class DressTest : public WindowSizeTest {
  protected:
    explicit DressTest(bool draw = false) : WindowSizeTest(draw) {}

    void SetUp() override {
        game.settings().setBoolForKey("first_character", true);
        game.settings().setBoolForKey("second_character", false);
        showDress();
    }
    // Tests call this again to start over, and `dress` then refers to the new screen. Sounds made
    // while it is built are dropped, so a test hears only what follows.
    void showDress() {
        game.show(GamePlaySceneDress::sceneWithArr(Array::createWithCapacity(2002)));
        dress = game.screen<GamePlaySceneDress>();
        ASSERT_TRUE(dress);
        game.clearSounds();
    }

    static bool shows(Node* node, const std::string& file) {
        // A null node, or one that is not a sprite, gives false, so the result of a failed lookup
        // can be passed in directly.
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->texture() == TextureCache::shared().addImage(file);
    }
    // Whether the baby wears item `number` of a category (and only one item of it).
    bool wears(int tag, int number) const {
        // The count catches a second item left beneath the first, which the lookup by tag alone
        // would miss.
        int found = 0;
        for (auto& c : dress->baby()->bodyContainer->children())
            found += c->tag() == tag;
        Node* item = dress->baby()->bodyContainer->getChildByTag(tag);
        return found == 1 && shows(item, format(category(tag).item, number));
    }
    Sprite* part(const std::string& file) const {
        // Returns the first match in child order, or null when the baby has no sprite with this
        // picture.
        for (auto& c : dress->baby()->bodyContainer->children()) {
            if (shows(c.get(), file)) return static_cast<Sprite*>(c.get());
        }
        return nullptr;
    }
    MenuItemImage* categoryButton(int tag) const {
        // A category button is the first child of a menu of its own, so the search reads one tag
        // from each non-empty menu. Gives null when none has the tag.
        for (auto& c : dress->children()) {
            if (!dynamic_cast<Menu*>(c.get()) || c->children().empty()) continue;
            if (c->children().front()->tag() == tag) return static_cast<MenuItemImage*>(c->children().front().get());
        }
        return nullptr;
    }
    int panelsOpen() const {
        // Counts board pictures among the screen's children instead of reading itemPanel, so a
        // board that stayed behind after the pointer was cleared is still found.
        int n = 0;
        for (auto& c : dress->children())
            n += shows(c.get(), "Dress/dialogue.png");
        return n;
    }
    // A point of the open board, in its own coordinates, on the window.
    Point onBoard(float x, float y) const { return dress->itemPanel->convertToWorldSpace({x, y}); }
    // Thumbnail i (from 0) of the open board, on the window.
    Point thumbnail(int i) const { return onBoard(150.0f + 150 * (i % 3), 650.0f - 165 * (i / 3)); }
    Point closeButton() const {
        // Reads the size of the open board, so itemPanel must not be null. The button is centred,
        // 92 % of the way up.
        Size board = dress->itemPanel->contentSize();
        return onBoard(0.5f * board.width, 0.92f * board.height);
    }
    // Opens a category's board and lets it settle.
    void open(int tag) {
        // The board takes nine frames, 0.15 s, to settle. Waiting 0.2 s makes sure that thumbnail
        // places worked out afterwards are the final ones.
        tap(category(tag).menu.x, category(tag).menu.y);
        game.advance(0.2);
    }
    void closeBoard() { tapAt(closeButton()); }
    void choose(int tag, int index) {
        // Has to come first, because thumbnail() converts its point through the board that this
        // opens.
        open(tag);
        tapAt(thumbnail(index));
    }
    // While a transition runs, the transition itself is the running scene; afterwards it is the
    // new scene.
    bool inTransition() const { return dynamic_cast<TransitionScene*>(Director::shared().runningScene()); }

    ScreenRef<GamePlaySceneDress> dress;
};

TEST_P(DressTest, SetUpDressesTheBabyInDressAndShoesOneWithTheDressUpArt) {
    EXPECT_TRUE(game.settings().getBoolForKey("dress_scene"));
    EXPECT_TRUE(shows(dress->baby()->bodyContainer->children().front().get(), "CharacterLayer/char3/1/body.png"));
    EXPECT_TRUE(wears(11, 1));
    EXPECT_TRUE(wears(13, 1));
    EXPECT_FALSE(dress->baby()->bodyContainer->getChildByTag(12));
    EXPECT_FALSE(dress->baby()->bodyContainer->getChildByTag(14));
    EXPECT_FALSE(dress->itemPanel);

    struct Nav {
        MenuItemImage* item;
        const char* art;
        Point menu;
    };
    const Nav navs[] = {{dress->forwardItem(), "Bath/btn_nxt.png", {569, 481}},
                        {dress->replayItem, "PhotoCapture/btn_replay.png", {572, 600}},
                        {dress->backButton(), "Bath/btn_bck.png", {569, 720}}};
    for (const Nav& n : navs) {
        ASSERT_TRUE(n.item) << n.art;
        EXPECT_TRUE(shows(n.item->normalImage(), n.art)) << n.art;
        // The menu around the item carries the place and the depth, hence the look at the parent.
        EXPECT_EQ(n.item->parent()->position(), px(n.menu));
        EXPECT_EQ(n.item->parent()->zOrder(), 3) << n.art;
    }
    for (const Category& c : kCategories) {
        MenuItemImage* button = categoryButton(c.tag);
        ASSERT_TRUE(button) << c.tag;
        EXPECT_TRUE(shows(button->normalImage(), c.button)) << c.tag;
        EXPECT_EQ(button->parent()->position(), px(c.menu));
        // At 12 the category buttons lie above the navigation buttons at 3, and both groups stay
        // under an open board at 30.
        EXPECT_EQ(button->parent()->zOrder(), 12) << c.tag;
    }
}

TEST_P(DressTest, CategoryButtonsPulseGentlerThanTheNavigationButtons) {
    float navBase = dress->forwardItem()->scaleX();
    float categoryBase = categoryButton(11)->scaleX();
    game.advance(0.9);  // first pulse: starts at 0.3 s, waits 0.3 s, grows for 0.3 s
    EXPECT_NEAR(dress->forwardItem()->scaleX(), navBase * 1.12f, 0.01f);
    EXPECT_NEAR(dress->replayItem->scaleX(), navBase * 1.12f, 0.01f);
    EXPECT_NEAR(categoryButton(11)->scaleX(), categoryBase * 1.07f, 0.01f);
    EXPECT_NEAR(categoryButton(14)->scaleX(), categoryBase * 1.07f, 0.01f);
    // By 1.25 s the first pulse has shrunk again, so the sizes have to be back at their resting
    // values without any drift.
    game.advance(0.35);
    EXPECT_FLOAT_EQ(categoryButton(11)->scaleX(), categoryBase);
    EXPECT_FLOAT_EQ(dress->backButton()->scaleX(), navBase);
}

TEST_P(DressTest, ACategoryOpensABoardOfItsTwelveThumbnails) {
    for (const Category& c : kCategories) {
        game.clearSounds();
        open(c.tag);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"})) << c.tag;
        EXPECT_EQ(dress->currentCategory, c.tag);
        ASSERT_TRUE(dress->itemPanel) << c.tag;
        EXPECT_EQ(dress->itemPanel->zOrder(), 30);
        EXPECT_EQ(dress->itemPanel->position(), px(320, 480));

        ASSERT_EQ(dress->thumbnailNames->count(), 12u);
        // Thumbnails are sorted in by their tag, 0 to 11, so the checks below do not depend on the
        // order in which the board added them. A missing one stays null and fails its assertion.
        std::vector<Node*> thumbs(12, nullptr);
        MenuItemImage* close = nullptr;
        for (auto& menu : dress->itemPanel->children()) {
            auto* item = static_cast<MenuItemImage*>(menu->children().at(0).get());
            EXPECT_EQ(menu->zOrder(), 2);
            // The close button is recognised by its picture, so nothing is assumed about its tag.
            if (shows(item->normalImage(), "Dress/cross.png")) {
                close = item;
            } else if (item->tag() >= 0 && item->tag() < 12) {
                thumbs[item->tag()] = item;
            }
        }
        for (int i = 0; i < 12; ++i) {
            std::string file = format(c.thumbnails, i + 1);
            EXPECT_EQ(static_cast<String*>(dress->thumbnailNames->objectAtIndex(i))->text(), file);
            auto* item = static_cast<MenuItemImage*>(thumbs[i]);
            ASSERT_TRUE(item) << c.tag << " thumbnail " << i;
            EXPECT_TRUE(shows(item->normalImage(), file) && shows(item->selectedImage(), file)) << file;
            // Three columns start at x 150 and are 150 apart; the rows go down from y 650 in steps
            // of 165. For i = 4 that is column 1, row 1, so (300, 485).
            EXPECT_EQ(item->parent()->position(), (Point{150.0f + 150 * (i % 3), 650.0f - 165 * (i / 3)})) << file;
        }
        ASSERT_TRUE(close);
        EXPECT_TRUE(shows(close->selectedImage(), "Care/cross.png"));
        Size board = dress->itemPanel->contentSize();
        EXPECT_EQ(close->parent()->position(), (Point{0.5f * board.width, 0.92f * board.height}));
        // An open board covers the category buttons, so it has to go before the next round can tap
        // one.
        closeBoard();
    }
}

TEST_P(DressTest, TheBoardDropsInFromAboveAndSettlesWithinThreeTwentieths) {
    tap(80, 710);
    ASSERT_TRUE(dress->itemPanel);
    // 1200 is above the 960 units of the design height, so the board's centre starts beyond the
    // top edge.
    EXPECT_EQ(dress->itemPanel->position(), px(320, 1200));
    float lowest = 1e9f;
    // Nine frames are 0.15 s. The lowest point is tracked frame by frame, because the final place
    // alone would not show the dip to 150 before the rise to 480.
    for (int f = 0; f < 9; ++f) {
        game.frames(1);
        EXPECT_FLOAT_EQ(dress->itemPanel->position().x, Utils::getWidth(320));
        lowest = std::min(lowest, dress->itemPanel->position().y);
    }
    EXPECT_FLOAT_EQ(lowest, Utils::getHeight(150)) << "it drops below its place first";
    EXPECT_EQ(dress->itemPanel->position(), px(320, 480));
}

// A player cannot reach a category button past an open board; the handler still keeps one board.
TEST_P(DressTest, ASecondCategoryReplacesTheBoard) {
    open(11);
    Sprite* first = dress->itemPanel;
    dress->loadLeftScrollView(categoryButton(12));
    EXPECT_EQ(panelsOpen(), 1);
    EXPECT_NE(dress->itemPanel, first);
    EXPECT_EQ(dress->currentCategory, 12);
    EXPECT_EQ(static_cast<String*>(dress->thumbnailNames->objectAtIndex(0))->text(), "Dress/cap/cap_small/1.png");
}

TEST_P(DressTest, AThumbnailPaysAComplimentClosesTheBoardAndDressesTheBaby) {
    const struct {
        int tag;
        int index;
    } cases[] = {{11, 2}, {12, 0}, {13, 11}, {14, 7}};
    for (auto c : cases) {
        // Both seedings use the same value: the first draw predicts the number, and seeding again
        // lets the screen draw the same one. This holds only while nothing between the second
        // seeding and the choice draws from lrand48(). The result of % 12 + 1 lies between 1 and
        // 12.
        srand48(c.tag);
        long n = lrand48() % 12 + 1;
        srand48(c.tag);
        open(c.tag);
        game.clearSounds();
        tapAt(thumbnail(c.index));
        EXPECT_EQ(game.effects(), (std::vector<std::string>{format("Sounds/compliments/sound%i.mp3", int(n))}))
            << c.tag;
        EXPECT_FALSE(dress->itemPanel);
        EXPECT_EQ(panelsOpen(), 0);
        // Index 11, the last thumbnail, has to put on item 12.
        EXPECT_TRUE(wears(c.tag, c.index + 1)) << c.tag;
    }
    EXPECT_TRUE(wears(11, 3)) << "items of other categories stay on";
}

// A compliment still sounding when forward is tapped ends before the photo screen's own sound.
TEST_P(DressTest, TheComplimentStopsBeforeThePhotoSounds) {
    choose(12, 4);
    // Stays 0 when no compliment is playing, which the assertion below catches. The id is needed
    // later to tell this sound's stop line from others.
    unsigned compliment = 0;
    for (const auto& [id, name] : game.audio().liveEffects()) {
        if (name.starts_with("Sounds/compliments/")) compliment = id;
    }
    ASSERT_NE(compliment, 0u) << "the compliment sounds";
    game.clearSounds();
    tap(kForward.x, kForward.y);
    std::vector<std::string> heard;
    // Cuts off the leading field of each line up to the first space, so the rest can be compared
    // as a whole.
    for (const std::string& line : game.sounds())
        heard.push_back(line.substr(line.find(' ') + 1));
    auto stop = std::find(heard.begin(), heard.end(), "effect-stop " + std::to_string(compliment));
    auto photo = std::find(heard.begin(), heard.end(), "effect Sounds/Completion.mp3");
    // With the photo sound known to be there, a missing stop is caught as well: `stop` would be
    // heard.end(), which does not come before `photo`.
    ASSERT_NE(photo, heard.end()) << "the photo screen is built";
    EXPECT_LT(stop, photo) << "the compliment is stopped first";
    EXPECT_EQ(game.audio().liveEffects().count(compliment), 0u);
}

TEST_P(DressTest, TheCloseButtonPlaysTheSelectionSoundAndKeepsTheClothes) {
    open(13);
    // Opening the board plays the selection sound too, so it is cleared to leave only the one from
    // closing.
    game.clearSounds();
    closeBoard();
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
    EXPECT_FALSE(dress->itemPanel);
    EXPECT_EQ(panelsOpen(), 0);
    EXPECT_TRUE(wears(11, 1));
    EXPECT_TRUE(wears(13, 1));
}

TEST_P(DressTest, GlassesStopTheBlinking) {
    Sprite* eyes = part("CharacterLayer/char3/1/eyes-close.png");
    ASSERT_TRUE(eyes);
    // A board of another category is opened first, to show that the glasses stop the blinking and
    // not just any board.
    open(11);
    EXPECT_TRUE(dress->baby()->isScheduled(&CharacterLayer::eyeBlinking)) << "other categories leave it";
    closeBoard();
    ASSERT_TRUE(eyes->isVisible()) << "closed until the first tick";
    // Tapped directly instead of through open(), whose wait would allow a blink tick: the eyes
    // have to open because of the tap itself.
    tap(80, 340);
    EXPECT_FALSE(eyes->isVisible());
    // Eleven seconds cover two closings, which come 5 s apart. As the eyes stay closed for only
    // half a second, each frame is looked at.
    for (int f = 0; f < 11 * 60; ++f) {
        game.frames(1);
        ASSERT_FALSE(eyes->isVisible()) << "frame " << f;
    }
}

TEST_P(DressTest, BackAndAgainReplaceTheSceneAfterOneSecond) {
    // `disables` marks the back button, the case in which the button has to be switched off and an
    // empty array of capacity 5001 has to be ready for the next screen.
    const struct {
        Point at;
        bool disables;
    } cases[] = {{kBack, true}, {kReplay, false}};
    for (auto c : cases) {
        showDress();
        MenuItemImage* item = c.disables ? dress->backButton() : dress->replayItem;
        tap(c.at.x, c.at.y);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
        EXPECT_TRUE(dynamic_cast<TransitionMoveInL*>(Director::shared().runningScene()));
        if (c.disables) {
            EXPECT_FALSE(item->isEnabled());
            EXPECT_EQ(dress->handOverArray()->capacity(), 5001u);
            EXPECT_EQ(dress->handOverArray()->count(), 0u);
        }
        // The looks at about 0.95 s and 1.05 s bracket the one-second transition.
        game.advance(0.95);
        EXPECT_TRUE(inTransition());
        game.advance(0.1);
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
        if (c.disables) {
            EXPECT_TRUE(game.runningLayer<GamePlaySceneSpa_1>());
        } else {
            EXPECT_TRUE(game.runningLayer<SelectionScene>());
        }
    }
}

TEST_P(DressTest, TouchesOutsideTheMenusAreOnlyLogged) {
    drag(320, 40, 330, 45, 2);
    // The log gives the position in window pixels with the six decimals of %f, so the expected
    // text is built from px() with the same format.
    char x[32], y[32];
    std::snprintf(x, sizeof x, "x...%f", px(320, 40).x);
    std::snprintf(y, sizeof y, "y...%f", px(320, 40).y);
    EXPECT_TRUE(game.logged(x)) << x;
    EXPECT_TRUE(game.logged(y)) << y;
    EXPECT_TRUE(game.effects().empty());
    EXPECT_FALSE(dress->itemPanel);
}

// An open board covers the navigation and category buttons: a stray tap on it must not leave
// the dress-up or swap the board. Only its thumbnails and its close button answer.
TEST_P(DressTest, AnOpenBoardTakesTapsOnlyOnItsThumbnailsAndItsCloseButton) {
    open(12);
    RefPtr<Sprite> board = dress->itemPanel;  // held, so a board closed by mistake can still be measured
    ASSERT_TRUE(board);
    game.clearSounds();
    for (auto& child : dress->children()) {
        if (dynamic_cast<Menu*>(child.get())) {
            EXPECT_LT(child->zOrder(), board->zOrder()) << "drawn under the board";
        }
    }
    // (225, 567) lies midway between the columns at 150 and 300 and between the rows at 650 and
    // 485, so it is the gap in the middle of four thumbnails.
    const struct {
        const char* what;
        Point at;  // window pixels
    } strays[] = {{"the frame", onBoard(40, 400)},
                  {"the margin between thumbnails", onBoard(225, 567)},
                  {"the lower margin", onBoard(300, 40)},
                  {"forward", px(kForward)},
                  {"replay", px(kReplay)},
                  {"back", px(kBack)},
                  {"the dress button", px(80, 710)},
                  {"the glasses button", px(80, 340)}};
    for (auto s : strays) {
        // A point beside the board would prove nothing about what the board blocks, so its place
        // is asserted before the tap.
        ASSERT_TRUE(onWindow(board).containsPoint(s.at)) << s.what << " lies under the board";
        tapAt(s.at);
        // Leaves time for a transition or a second board to show up, had the tap got through.
        game.advance(0.2);
        EXPECT_TRUE(game.effects().empty()) << s.what;
        EXPECT_FALSE(inTransition()) << s.what;
        EXPECT_EQ(game.runningLayer<GamePlaySceneDress>(), dress) << s.what;
        EXPECT_EQ(dress->itemPanel, board.get()) << s.what;
        EXPECT_EQ(dress->currentCategory, 12) << s.what;
        EXPECT_TRUE(dress->forwardItem()->isEnabled() && dress->backButton()->isEnabled()) << s.what;
    }
    // Opening the glasses category ends the blinking, so a timer that is still scheduled tells
    // that the stray tap on that button never reached it.
    EXPECT_TRUE(dress->baby()->isScheduled(&CharacterLayer::eyeBlinking)) << "the glasses board never opened";

    tapAt(thumbnail(4));
    // Index 4 puts on item 5, which shows that the board still answers after all the stray taps.
    EXPECT_TRUE(wears(12, 5));
    EXPECT_FALSE(dress->itemPanel);
    open(13);
    game.clearSounds();
    closeBoard();
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Selection.mp3"}));
    EXPECT_FALSE(dress->itemPanel);
    open(11);
    EXPECT_EQ(dress->currentCategory, 11) << "with the board gone the buttons answer again";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

// The same scene on a window that is drawn.
class DressDrawnTest : public DressTest {
  protected:
    DressDrawnTest() : DressTest(true) {}

    static Image load(const std::filesystem::path& file) {
        Image img;
        // ASSERT cannot be used in a function that returns a value. A failed load is recorded
        // here, and the image is returned in whatever state loadFile() left it.
        EXPECT_TRUE(img.loadFile(file.string())) << file;
        return img;
    }
    // PNG colour type 2: RGB, no alpha channel.
    static bool isRgbPng(const std::filesystem::path& file) {
        // A PNG starts with an 8-byte signature, followed by the header chunk's length and type,
        // width and height at 4 bytes each, and one byte of bit depth. That makes 25 bytes, so the
        // colour type is at index 25. A file shorter than 26 bytes fails the read and gives false.
        std::ifstream in(file, std::ios::binary);
        std::vector<char> head(26);
        return in.read(head.data(), 26) && head[25] == 2;
    }
    // Largest colour difference of two pictures at a window point (origin bottom-left).
    static int differenceAt(const Image& a, const Image& b, int x, int y) {
        // Rows are stored from the top, so y is turned round, and a pixel takes four bytes. In a
        // 640 x 960 picture, point (0, 0) starts at 959 * 640 * 4 = 2455040. The index is worked
        // out from `a` and used for both, so the pictures must have the same size and the point
        // must lie inside them.
        size_t at = (static_cast<size_t>(a.height - 1 - y) * a.width + x) * 4;
        int most = 0;
        // Only the three colour bytes count; alpha is left out, since the saved pictures have
        // none.
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.pixels[at + c] - b.pixels[at + c]));
        return most;
    }
    // Largest colour difference over a grid of points every `step` pixels.
    static int mostDifference(const Image& a, const Image& b, int step) {
        // A difference that falls between the grid points goes unseen, so this suits whole
        // pictures better than small details.
        int most = 0;
        for (int y = 0; y < a.height; y += step)
            for (int x = 0; x < a.width; x += step)
                most = std::max(most, differenceAt(a, b, x, y));
        return most;
    }
    // Hides the buttons but leaves backdrop and baby in place, which gives the view that a saved
    // picture should match.
    void showMenus(bool shown) {
        for (auto& c : dress->children())
            if (dynamic_cast<Menu*>(c.get())) c->setVisible(shown);
    }
    std::filesystem::path dir() const { return game.writableDir().path(); }
};

TEST_P(DressDrawnTest, ForwardSavesThePictureOfTheDressedBabyAndShowsThePhotoScene) {
    choose(14, 2);  // glasses also stop the blinking, so the baby holds still for the comparison
    choose(11, 5);
    showMenus(false);
    ASSERT_TRUE(game.screenshot((dir() / "expected.png").string()));
    showMenus(true);
    // The second screenshot shows the buttons and an open board, as a record of what must be
    // missing from the saved picture.
    open(12);
    ASSERT_TRUE(game.screenshot((dir() / "screen.png").string()));
    game.clearSounds();

    // The open board blocks the forward button, so its handler is called directly: even then the
    // picture holds neither the board nor the buttons.
    dress->forwardButtonTapped();
    game.frames(1);
    ASSERT_FALSE(game.effects().empty());
    EXPECT_EQ(game.effects().front(), "Sounds/Selection.mp3");
    EXPECT_FALSE(dress->forwardItem()->isEnabled());
    EXPECT_TRUE(dynamic_cast<TransitionSlideInR*>(Director::shared().runningScene()));

    Image expected = load(dir() / "expected.png");
    Image screen = load(dir() / "screen.png");
    for (const char* name : {"picture1.png", "GalleryImageName.png"}) {
        ASSERT_TRUE(isRgbPng(dir() / name)) << name;
        Image picture = load(dir() / name);
        // Sizes are asserted before any comparison, because the pixel index worked out for one
        // picture is used in the other.
        ASSERT_EQ(picture.width, static_cast<int>(window().size.width)) << name;
        ASSERT_EQ(picture.height, static_cast<int>(window().size.height)) << name;
        EXPECT_LE(mostDifference(picture, expected, 7), 2) << name << " is the backdrop and the dressed baby";
        const Point notInIt[] = {px(569, 481), px(569, 720), px(35, 480), px(320, 300),
                                 px(100, 160)};  // buttons, board
        // A difference above 20 means that the button or board seen on the screenshot at this
        // point is not in the saved picture.
        for (Point p : notInIt)
            EXPECT_GT(differenceAt(picture, screen, int(p.x), int(p.y)), 20) << name << " at " << p.x << "," << p.y;
    }
    // Together with the frame run above, this is still inside the half-second slide; the next 0.1
    // s takes the clock past its end.
    game.advance(0.45);
    EXPECT_TRUE(inTransition());
    game.advance(0.1);
    EXPECT_FALSE(inTransition());
    EXPECT_TRUE(game.runningLayer<SavePhotoScene>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

// A picture that cannot be written (here the disk is full) still leads to the photo screen, but an
// earlier play-through's picture left in the file is not passed off as this one.
TEST_P(DressDrawnTest, AForwardWhosePictureCannotBeWrittenShowsNoEarlierPicture) {
    ASSERT_TRUE(game.screenshot((dir() / "picture1.png").string()));  // left from an earlier play-through
    {
        // The limit of 4096 bytes lasts only as long as `full`, hence the block: the tap that
        // saves the picture falls inside it, and the rest of the test runs without the limit.
        testing_support::FileSizeLimit full(4096);
        tap(kForward.x, kForward.y);
    }
    EXPECT_TRUE(
        game.logged("[image] cannot write " + (dir() / "picture1.png").string() + ": File too large (while writing)"));
    game.advance(0.6);
    auto* photo = game.runningLayer<SavePhotoScene>();
    ASSERT_TRUE(photo);
    // An empty size shows that the photo screen holds no picture, although a complete file lay
    // under the same name before the tap.
    EXPECT_EQ(photo->pictureSprite->contentSize(), (Size{0, 0}));
}

TEST_P(DressDrawnTest, ThePictureIgnoresTheBannerFitting) {
    tap(kForward.x, kForward.y);
    // Moved aside, because the second play-through saves its picture under the same name.
    std::filesystem::rename(dir() / "picture1.png", dir() / "unfitted.png");
    game.advance(0.6);

    // The banner has to be set before the new screen is shown, so that its layer is fitted to the
    // smaller room.
    bannerOf(96);
    showDress();
    ASSERT_LT(dress->scaleY(), 1.0f);
    ASSERT_TRUE(game.screenshot((dir() / "screen.png").string()));
    // In the squeezed layer the button is no longer at its usual place, so the tap goes to where
    // it is drawn.
    Rect forward = onWindow(dress->forwardItem());
    tapAt({forward.midX(), forward.midY()});
    Image picture = load(dir() / "picture1.png");
    Image unfitted = load(dir() / "unfitted.png");
    Image screen = load(dir() / "screen.png");
    EXPECT_LE(mostDifference(picture, unfitted, 7), 2) << "the same picture with and without a banner";
    // Ten pixels below the top edge lies inside the banner's 96. The screen has no scene there,
    // while the picture has its backdrop, so the two have to differ at the left, in the middle and
    // at the right.
    float top = window().size.height - 10;
    for (float x : {5.0f, 0.5f * window().size.width, window().size.width - 5})
        EXPECT_GT(differenceAt(screen, picture, int(x), int(top)), 20) << "the banner's room is empty on screen";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressDrawnTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

}  // namespace

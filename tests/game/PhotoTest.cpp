/*
 * Runs the photo screen at each window size in kSizes and checks what the player, the host and the
 * disk get from it. Most tests write picture1.png into the writable folder, show the screen, tap
 * at design positions that px converts, and then read the recorded sounds, messages and log. The
 * order matters: the picture has to be on disk before the screen is shown, and the records are
 * cleared shortly before a tap so that only its effects remain. The tile tests fix the random seed
 * before the screen is built, because the tile is drawn while it is being set up.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CustomAddLayer.h"
#include "MainMenu.h"
#include "SavePhotoScene.h"
#include "SelectionScene.h"
#include "WindowSizeTest.h"
#include "bridge/PlatformBridge.h"
#include "engine/app/Transitions.h"
#include "engine/platform/Image.h"
#include "support/FileSizeLimit.h"

using namespace engine;

namespace {

// Design positions (640 x 960 units) of the button centres: 0.1 W and 0.85 H, and so on.
const Point kSave{64, 816};
// 0.5 W and 0.12 H, measured from the bottom edge like all heights here.
const Point kReplay{320, 115.2f};
// 0.88 W and 0.85 H, level with the save button.
const Point kHome{563.2f, 816};
// The middle of the window, where the tile grows.
const Point kTile{320, 480};

// The game a tile picture shows: the name on its name plate, read from the picture's art source.
std::string gameOnTile(const std::string& texturePath) {
    // Dropping what comes before the folder name makes the lookup independent of where the
    // resources lie: ".../CustomAddImage/addImage3.jpg" is looked up as
    // "assets/art/CustomAddImage/addImage3.jpg.svg".
    size_t at = texturePath.find("CustomAddImage/");
    if (at == std::string::npos) return "";
    std::ifstream in(std::string(SUDSY_SOURCE_DIR) + "/assets/art/" + texturePath.substr(at) + ".svg");
    // A file that does not open reads as an empty string, so the search below finds no plate and
    // the result is "", the same as for a path outside the folder.
    std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch plate;
    if (!std::regex_search(svg, plate, std::regex("<text[^>]*>([^<]+)</text>"))) return "";
    return plate[1];
}

// A store page is named after its game: "Ice Cream Maker" has ".../ice-cream-maker".
std::string storePageOf(const std::string& game) {
    std::string page = "https://apps.example.org/sudsy-friends/";
    // tolower is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the step through unsigned char.
    for (char c : game)
        page += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return page;
}

// RGB at window point (x, y), origin bottom-left.
const uint8_t* pixelAt(const Image& img, int x, int y) {
    // Rows are stored from the top, so y is turned over: in a picture 960 high, y = 0 reads row
    // 959. The point has to lie inside the picture, and the pointer is good only as long as img
    // is.
    return &img.pixels[((img.height - 1 - y) * img.width + x) * 4];
}

// Shared set-up for the photo tests. The helpers that go through promo() need an open tile, since
// that pointer is null once the tile has closed.
class PhotoTest : public WindowSizeTest {
  protected:
    PhotoTest() : WindowSizeTest(true) {}

    // A window-sized picture whose every pixel differs from its neighbours' in some channel.
    Image testPicture(uint8_t blue) const {
        // Red runs from 0 to 255 across and green the same way down, but whole-number division
        // gives neighbours equal values: 640 wide, x = 1 and x = 2 both get red 0. Blue tells them
        // apart, stepping by 8 seven times before it starts over. It adds at most 48, so a base up
        // to 207 stays within a byte.
        Image img;
        img.width = static_cast<int>(window().size.width);
        img.height = static_cast<int>(window().size.height);
        img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
                p[0] = static_cast<uint8_t>(x * 255 / (img.width - 1));
                p[1] = static_cast<uint8_t>(y * 255 / (img.height - 1));
                p[2] = static_cast<uint8_t>(blue + (x + y) % 7 * 8);
                p[3] = 255;
            }
        }
        return img;
    }
    std::string file(const std::string& name) const { return (game.writableDir().path() / name).string(); }
    // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper,
    // and the calling test goes on.
    void writePicture(const Image& img) const { ASSERT_TRUE(img.savePng(file("picture1.png"), false)); }
    // Can be called repeatedly in one test. Each call builds a new screen, so photo is fetched
    // again afterwards; otherwise it would still refer to the previous visit.
    ScreenRef<SavePhotoScene> showPhoto() {
        game.show(SavePhotoScene::scene(nullptr));
        photo = game.screen<SavePhotoScene>();
        return photo;
    }
    // Takes the window's picture by way of a PNG in the writable folder. The checks are EXPECT
    // because ASSERT does not compile in a function that returns a value.
    Image frame() {
        Image img;
        std::string path = file("frame.png");
        EXPECT_TRUE(game.screenshot(path));
        EXPECT_TRUE(img.loadFile(path));
        return img;
    }
    // Compares names alone, so a loadMoreApp counts whichever page it carries.
    int count(const std::string& message) const {
        int n = 0;
        for (const std::string& m : game.messageNames())
            n += m == message;
        return n;
    }
    // Where the close button's centre is on the window, and where it belongs: 98 % of the way
    // from the tile's bottom-left to its top-right corner.
    Point closeOnWindow() const {
        // Converting the middle of the button's own box to window space takes in the scale of
        // everything above it, so the result is right in mid-growth too.
        Size s = promo()->closeItem->contentSize();
        return promo()->closeItem->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    Point closeExpected() const {
        // 98 % from corner to corner is 0.48 of the size away from the middle. The scale is read
        // at the moment of the call, so the expected point moves out as the tile grows: 201.6
        // units for a 420 unit tile at scale 1.
        Size s = promo()->adItem->contentSize();
        float k = promo()->adItem->scale();
        Point tile = px(kTile);
        return {tile.x + 0.48f * s.width * k, tile.y + 0.48f * s.height * k};
    }
    CustomAddLayer* promo() const { return photo->promoLayer; }
    // Looks through the children instead of asking promoLayer, so a tile that is still attached
    // after the pointer was cleared would be noticed.
    bool tileShown() const {
        for (const auto& child : photo->children()) {
            if (dynamic_cast<CustomAddLayer*>(child.get())) return true;
        }
        return false;
    }

    // The screen on show. It has to be set before promo(), tileShown() or the close button helpers
    // are used, as they all read through it.
    ScreenRef<SavePhotoScene> photo;
};

TEST_P(PhotoTest, SetUpPlaysTheCompletionSoundAndLaysOutTheScreen) {
    writePicture(testPicture(0));
    // Cleared before the screen is built, because the completion sound belongs to its set-up.
    game.clearSounds();
    showPhoto();
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Completion.mp3"}));
    EXPECT_TRUE(game.logged("PAth = " + game.writableDir().dir() + "picture1.png"));
    EXPECT_FALSE(photo->isTouchEnabled());

    ASSERT_TRUE(promo());
    EXPECT_EQ(promo()->zOrder(), 20);
    EXPECT_EQ(promo()->delegate, static_cast<CustomDelegates*>(photo));
    EXPECT_EQ(photo->pictureSprite->parent(), photo->pictureLayer);
    Point middle{0.5f * window().size.width, 0.5f * window().size.height};
    EXPECT_EQ(photo->pictureSprite->position(), middle);
    // Scale 1 at the window's size means one picture pixel per window pixel, which lets the tests
    // below compare colours to within one level.
    EXPECT_EQ(photo->pictureSprite->scaleX(), 1);
    EXPECT_EQ(photo->pictureSprite->contentSize(), window().size);
    EXPECT_EQ(photo->lineSprite->zOrder(), 9);
    // The frame line lies centred on the window, on any shape of window.
    EXPECT_NEAR(centreOnWindow(photo->lineSprite).x, middle.x, 0.01);
    EXPECT_NEAR(centreOnWindow(photo->lineSprite).y, middle.y, 0.01);
    EXPECT_NEAR(onWindow(photo->lineSprite).size.width, window().size.width, 0.01) << "and covers it";
    EXPECT_NEAR(onWindow(photo->lineSprite).size.height, window().size.height, 0.01);

    struct Button {
        MenuItemImage* item;
        int tag;
        Point at;
    };
    for (const Button& b : {Button{photo->saveItem, 0, kSave}, Button{photo->replayItem, 1, kReplay},
                            Button{photo->homeItem, 2, kHome}}) {
        EXPECT_EQ(b.item->tag(), b.tag);
        EXPECT_EQ(b.item->parent()->zOrder(), 7);
        Point centre = b.item->convertToWorldSpace({b.item->contentSize().width / 2, b.item->contentSize().height / 2});
        EXPECT_NEAR(centre.x, px(b.at).x, 0.01) << "tag " << b.tag;
        EXPECT_NEAR(centre.y, px(b.at).y, 0.01) << "tag " << b.tag;
    }

    // The wiggle: +3 degrees, -6, +3 over 0.4 s, again and again.
    const float expected[] = {3, -3, 0, 3};
    // The samples fall on the turning points: up to 3 at 0.1 s, down to -3 at 0.3 s, level at 0.4
    // s. The one at 0.5 s is the first peak of the second round and shows that the wiggle repeats.
    const double at[] = {0.1, 0.3, 0.4, 0.5};
    double t0 = game.now();
    for (int i = 0; i < 4; ++i) {
        // Advances only by what is left until the next moment counted from t0, so an error in one
        // step is not carried into the next.
        game.advance(at[i] - (game.now() - t0));
        for (MenuItemImage* item : {photo->saveItem, photo->replayItem, photo->homeItem})
            EXPECT_NEAR(item->rotation(), expected[i], 0.01) << "at " << at[i] << " s";
    }
}

TEST_P(PhotoTest, EachVisitShowsThePictureSavedLast) {
    // Both pictures go into the same file and differ in blue alone, by 160 levels. A texture kept
    // from the first visit would therefore fail the second.
    for (uint8_t blue : {40, 200}) {
        Image picture = testPicture(blue);
        writePicture(picture);
        showPhoto();
        Image shown = frame();
        // Left of the tile, inside the frame line.
        for (Point p : {px(60, 500), px(200, 220)}) {
            const uint8_t* want = pixelAt(picture, p.x, p.y);
            const uint8_t* got = pixelAt(shown, p.x, p.y);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 1) << "visit with blue " << int(blue) << ", channel " << c;
        }
    }
}

TEST_P(PhotoTest, SaveWritesOnlyThePictureThenTellsTheHostAndThePlayer) {
    Image picture = testPicture(90);
    writePicture(picture);
    showPhoto();
    game.advance(1);  // the tile has grown over the middle
    game.clearSounds();
    tapAt(px(kSave));

    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Click.mp3"}));
    EXPECT_EQ(game.messages(), (std::vector<std::string>{R"({"calling_method_name":"savePhoto"})"}));
    EXPECT_TRUE(game.logged("dialog: |Your baby photo saved to Gallery!"));
    Image saved;
    ASSERT_TRUE(saved.loadFile(file("GalleryImageName.png")));
    // The sizes must agree before the loop, which uses the saved picture's indices to read the
    // original.
    ASSERT_EQ(saved.width, picture.width);
    ASSERT_EQ(saved.height, picture.height);
    int different = 0;
    // Steps over whole pixels and leaves out alpha. The sum counts channels, not pixels, that are
    // off by more than one level.
    for (size_t i = 0; i < saved.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            different += std::abs(saved.pixels[i + c] - picture.pixels[i + c]) > 1;
    }
    EXPECT_EQ(different, 0) << "buttons, frame line or tile got into the gallery picture";
    EXPECT_TRUE(tileShown()) << "saving leaves the tile alone";
}

// Whatever keeps this play-through's picture from being read, or its gallery copy from being
// written, the host is not asked to save it, the player is told, and the log says why.
TEST_P(PhotoTest, APictureThatCannotBeReadOrWrittenIsNeverReportedAsSaved) {
    const std::filesystem::path dir = game.writableDir().path();
    const std::string picture = file("picture1.png");
    struct Case {
        const char* what;
        bool pictureFile;    // a picture1.png is there
        bool cutOff;         // ... but only its first half
        bool written;        // the dress-up wrote it this time
        bool folderGoes;     // at the save, a file takes the writable folder's place
        bool diskFull;       // at the save, no file may grow past 4 KB
        std::string reason;  // in the log
    };
    const Case cases[] = {
        {"no picture", false, false, true, false, false, "photo: cannot read " + picture},
        {"a cut-off picture", true, true, true, false, false, "photo: cannot read " + picture},
        {"an earlier play-through's picture", true, false, false, false, false, "not written this time"},
        {"the writable folder became a file", true, false, true, true, false, "Not a directory"},
        {"a full disk", true, false, true, false, true, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. remove_all also deletes the plain file that one
        // case leaves in the folder's place.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.pictureFile) writePicture(testPicture(120));
        if (c.cutOff) std::filesystem::resize_file(picture, std::filesystem::file_size(picture) / 2);
        game.clearLog();
        game.show(SavePhotoScene::scene(nullptr, c.written));
        photo = game.screen<SavePhotoScene>();
        // All three conditions are needed: the earlier play-through's picture is whole on disk,
        // yet the sprite must stay empty because this visit was told that nothing was written.
        bool readable = c.pictureFile && !c.cutOff && c.written;
        EXPECT_EQ(photo->pictureSprite->contentSize(), readable ? window().size : (Size{0, 0}));

        game.clearMessages();
        // The folder is replaced only after the screen has read its picture, so it is the gallery
        // copy that fails and not the reading.
        if (c.folderGoes) {
            std::filesystem::remove_all(dir);
            std::ofstream(dir) << "not a folder";
        }
        {
            // The limit is held by this block alone, so it covers the tap and is gone before
            // anything else is written. The pointer stays null in the other cases.
            std::unique_ptr<testing_support::FileSizeLimit> full;
            if (c.diskFull) full = std::make_unique<testing_support::FileSizeLimit>(4096);
            tapAt(px(kSave));
        }
        EXPECT_EQ(count("savePhoto"), 0);
        EXPECT_TRUE(game.logged("dialog: |Your baby photo could not be saved.")) << testing::PrintToString(game.log());
        EXPECT_FALSE(game.logged("dialog: |Your baby photo saved to Gallery!"));
        bool why = false;
        for (const std::string& line : game.log())
            why = why || line.find(c.reason) != std::string::npos;
        EXPECT_TRUE(why) << testing::PrintToString(game.log());
    }
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The screen on show is still the last case's, after its failed save. The 0.6 s outlast the
    // half-second move to the menu.
    tapAt(px(kHome));
    game.advance(0.6);
    EXPECT_TRUE(game.runningLayer<MainMenu>()) << "the other buttons work as usual";
}

TEST_P(PhotoTest, EachReplayTapAsksTheHostOnceAndARestartReplacesThePhoto) {
    writePicture(testPicture(0));
    showPhoto();
    // Sounds are cleared in each round but messages are not, so the message count climbs with the
    // taps. The callback count must stay at 1, or one answer would be handled several times.
    for (int tap = 1; tap <= 3; ++tap) {
        game.clearSounds();
        tapAt(px(kReplay));
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Click.mp3"}));
        EXPECT_EQ(count("restartAlert"), tap);
        EXPECT_EQ(PlatformBridge::callbackCount("restartAlertCallBack"), 1u) << "after tap " << tap;
    }
    EXPECT_EQ(game.messages().back(), R"({"calling_method_name":"restartAlert"})");
    game.advance(5);
    EXPECT_EQ(game.runningLayer<SavePhotoScene>(), photo) << "no answer (declined): nothing changes";

    game.host("restartAlertCallBack");
    game.frames(1);
    // The cast gives null for any other kind of scene, and the assertion then stops the test
    // before the duration is read.
    auto* move = dynamic_cast<TransitionMoveInL*>(Director::shared().runningScene());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->duration(), 1.0);
    // Just longer than the one-second transition, so that the selection screen itself is running
    // by then.
    game.advance(1.1);
    EXPECT_TRUE(game.runningLayer<SelectionScene>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u) << "the photo screen is replaced, not kept underneath";
    EXPECT_EQ(PlatformBridge::callbackCount("restartAlertCallBack"), 0u) << "the gone screen took its callback";
}

TEST_P(PhotoTest, AFloodOfRestartAnswersInOneFrameMakesOneRestart) {
    writePicture(testPicture(0));
    showPhoto();
    tapAt(px(kReplay));
    game.settings().setBoolForKey("scaleY", true);  // so that each screen built logs its fit
    // Cleared once the photo screen is up, so that only screens built by the answers are counted.
    game.clearLog();
    // All the answers arrive before a frame is run, so no screen change can come between them.
    for (int i = 0; i < 20000; ++i)
        game.host("restartAlertCallBack");
    game.frames(1);
    // Each selection screen built fits itself below the banner once.
    int built = 0;
    // rfind with position 0 matches only at the start of a line.
    for (const std::string& line : game.log())
        built += line.rfind("scale of scene", 0) == 0;
    EXPECT_EQ(built, 1);
    game.advance(1.1);
    EXPECT_TRUE(game.runningLayer<SelectionScene>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

TEST_P(PhotoTest, HomeMovesInTheMainMenuInHalfASecond) {
    writePicture(testPicture(0));
    showPhoto();
    game.clearSounds();
    tapAt(px(kHome));
    // Looks at the first sound only, which leaves open what is played after the click.
    EXPECT_EQ(game.effects().front(), "Sounds/Click.mp3");
    auto* move = dynamic_cast<TransitionMoveInL*>(Director::shared().runningScene());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->duration(), 0.5);
    game.advance(0.6);
    EXPECT_TRUE(game.runningLayer<MainMenu>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

TEST_P(PhotoTest, TheDrawPicksTileAndStorePageTogether) {
    std::set<std::string> links;
    for (const CustomAddLayer::Promotion& p : CustomAddLayer::promotions()) {
        EXPECT_TRUE(p.link.starts_with("https://")) << p.link;
        // The set drops duplicates, so two apps sharing a page would bring the count below the
        // number of apps.
        links.insert(p.link);
    }
    EXPECT_EQ(links.size(), 11u) << "every app has its own page";

    std::set<int> seen;
    // Stops as soon as all 11 tiles have come up. The limit of 400 seeds ends the loop if one
    // never does.
    for (long seed = 0; seen.size() < 11 && seed < 400; ++seed) {
        // Seeded twice: once to work out the draw in advance, then again so that the layer gets
        // the same first number. The remainder plus 1 gives 1 to 11, for example 22 gives 1 and 32
        // gives 11.
        srand48(seed);
        int expected = 1 + static_cast<int>(lrand48() % 11);
        srand48(seed);
        RefPtr<CustomAddLayer> layer = CustomAddLayer::create();
        ASSERT_TRUE(layer->initWithAdds());
        ASSERT_EQ(layer->adIndex, expected) << "seed " << seed;
        ASSERT_GE(layer->adIndex, 1);
        ASSERT_LE(layer->adIndex, 11);
        EXPECT_EQ(layer->adItem->tag(), layer->adIndex);
        std::string shown = layer->adItem->normalImage()->texture()->path();
        char image[64];
        std::snprintf(image, sizeof image, "CustomAddImage/addImage%i.jpg", layer->adIndex);
        EXPECT_TRUE(shown.ends_with(image)) << shown;
        // adIndex counts from 1 and the table from 0, so tile 3 is entry 2.
        EXPECT_EQ(CustomAddLayer::promotions()[layer->adIndex - 1].image, image);
        seen.insert(layer->adIndex);
    }
    EXPECT_EQ(seen.size(), 11u) << "every tile can come up";
}

TEST_P(PhotoTest, ATapOnATileOpensThePageOfTheGameItShowsOnceAndClosesIt) {
    std::set<int> seen;
    for (long seed = 0; seen.size() < 11 && seed < 400; ++seed) {
        srand48(seed);
        showPhoto();
        int n = promo()->adIndex;
        // The seed may bring up a tile that was already tried; it is skipped and the next seed
        // builds a new screen.
        if (!seen.insert(n).second) continue;
        std::string shown = promo()->adItem->normalImage()->texture()->path();
        // The expected page comes from the name drawn in the art, not from the table's link, so a
        // tile leading to another game's page is caught.
        std::string drawn = gameOnTile(shown);
        ASSERT_FALSE(drawn.empty()) << "no name plate in the art of " << shown;
        EXPECT_EQ(drawn, CustomAddLayer::promotions()[n - 1].name) << "the art is older than its table";
        // The tile starts as a point, so it is given time to grow before it is tapped.
        game.advance(1);
        game.clearMessages();
        tapAt(px(kTile));
        ASSERT_EQ(game.messages().size(), 1u) << "tile " << n;
        // The page is spliced in between two raw strings, so the whole message is compared,
        // punctuation included.
        EXPECT_EQ(game.messages()[0], R"({"calling_method_name":"loadMoreApp","calling_method_params":{"bundleid":")" +
                                          storePageOf(drawn) + R"("}})")
            << "tile " << n << " shows " << drawn;
        EXPECT_FALSE(promo());
        EXPECT_FALSE(tileShown());
        tapAt(px(kTile));
        EXPECT_EQ(game.messages().size(), 1u) << "the tile is gone for the rest of the visit";
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST_P(PhotoTest, TheCloseButtonRidesTheGrowingTileAndClosesWithoutAMessage) {
    // No picture is written here, as the tile comes up without one.
    showPhoto();
    // Over the growth, with its elastic overshoot: always at the same spot of the tile.
    for (int f = 0; f < 45; ++f) {
        // Both points are read before the next frame is run, so they belong to the same scale, and
        // the first check sees the tile as it was built.
        Point got = closeOnWindow(), want = closeExpected();
        EXPECT_NEAR(got.x, want.x, 0.01) << "frame " << f;
        EXPECT_NEAR(got.y, want.y, 0.01) << "frame " << f;
        game.frames(1);
    }
    EXPECT_NEAR(promo()->adItem->scale(), window().size.height / 960, 1e-4) << "fully grown at H / 960";
    // Grown uniformly by H / 960: 98 % across a tile of 420 units from its middle.
    float grown = window().size.height / 960;
    // Uses the number 420 instead of the tile's own size, on which closeExpected relies. In a 640
    // x 960 window this is 320 + 201.6 = 521.6.
    EXPECT_NEAR(closeOnWindow().x, 0.5f * window().size.width + 0.48f * 420 * grown, 0.01);

    // Its centre lies on the tile too: the button on top takes the tap.
    game.clearMessages();
    game.clearSounds();
    tapAt(closeOnWindow());
    EXPECT_TRUE(game.messages().empty());
    EXPECT_TRUE(game.effects().empty());
    EXPECT_FALSE(promo());
    EXPECT_FALSE(tileShown());
}

TEST_P(PhotoTest, TheGrowingTileTakesTapsOnlyWhereItIs) {
    showPhoto();
    // Straight away the tile is still a point: a tap on the replay button below it is the button's.
    tapAt(px(kReplay));
    EXPECT_EQ(game.messageNames(), (std::vector<std::string>{"restartAlert"}));
    ASSERT_TRUE(promo());
    // Mid-growth a tap on the close button closes it.
    game.advance(0.15);
    // Read before the tap, because closing the tile leaves promo() null.
    Point close = closeOnWindow();
    game.tap(close.x, close.y);
    EXPECT_FALSE(promo());
    // The tile lies under the button, so a tap taken by the tile would show up as this message.
    EXPECT_EQ(count("loadMoreApp"), 0);
}

// Gives every TEST_P above its window sizes, with sizeName supplying the ending of each test's
// name.
INSTANTIATE_TEST_SUITE_P(Sizes, PhotoTest, ::testing::ValuesIn(WindowSizeTest::kSizes), WindowSizeTest::sizeName);

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CustomAddLayer.h"
#include "GameHarness.h"
#include "MainMenu.h"
#include "SavePhotoScene.h"
#include "SelectionScene.h"
#include "Utils.h"
#include "bridge/PlatformBridge.h"
#include "engine/app/Transitions.h"
#include "engine/platform/Image.h"

using namespace engine;

namespace {

// Button centres on the 640 x 960 window.
const Point kSave{64, 816};
const Point kReplay{320, 115.2f};
const Point kHome{563.2f, 816};
const Point kTile{320, 480};

// A window-sized picture whose every pixel differs from its neighbours' in some channel.
Image testPicture(uint8_t blue) {
    Image img;
    img.width = 640;
    img.height = 960;
    img.pixels.resize(640 * 960 * 4);
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint8_t* p = &img.pixels[(y * 640 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / 639);
            p[1] = static_cast<uint8_t>(y * 255 / 959);
            p[2] = static_cast<uint8_t>(blue + (x + y) % 7 * 8);
            p[3] = 255;
        }
    }
    return img;
}

// RGB at window point (x, y), origin bottom-left.
const uint8_t* pixelAt(const Image& img, int x, int y) {
    return &img.pixels[((img.height - 1 - y) * img.width + x) * 4];
}

class PhotoTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name) const { return (game.writableDir().path() / name).string(); }
    void writePicture(const Image& img) const { ASSERT_TRUE(img.savePng(file("picture1.png"), false)); }
    SavePhotoScene* showPhoto() {
        game.show(SavePhotoScene::scene(nullptr));
        photo = game.runningLayer<SavePhotoScene>();
        EXPECT_TRUE(photo);
        return photo;
    }
    Image frame() {
        Image img;
        std::string path = file("frame.png");
        EXPECT_TRUE(game.screenshot(path));
        EXPECT_TRUE(img.loadFile(path));
        return img;
    }
    int count(const std::string& message) const {
        int n = 0;
        for (const std::string& m : game.messageNames())
            n += m == message;
        return n;
    }
    // Where the close button's centre is on the window, and where it belongs: 98 % of the way
    // from the tile's bottom-left to its top-right corner.
    Point closeOnWindow() const {
        Size s = promo()->closeItem->contentSize();
        return promo()->closeItem->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    Point closeExpected() const {
        Size s = promo()->adItem->contentSize();
        float k = promo()->adItem->scale();
        return {kTile.x + 0.48f * s.width * k, kTile.y + 0.48f * s.height * k};
    }
    CustomAddLayer* promo() const { return photo->promoLayer; }
    bool tileShown() const {
        for (const auto& child : photo->children()) {
            if (dynamic_cast<CustomAddLayer*>(child.get())) return true;
        }
        return false;
    }

    GameHarness game{{640, 960, true, 0}};
    SavePhotoScene* photo = nullptr;
};

TEST_F(PhotoTest, SetUpPlaysTheCompletionSoundAndLaysOutTheScreen) {
    writePicture(testPicture(0));
    game.clearSounds();
    showPhoto();
    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Completion.mp3"}));
    EXPECT_TRUE(game.logged("PAth = " + game.writableDir().dir() + "picture1.png"));
    EXPECT_FALSE(photo->isTouchEnabled());

    ASSERT_TRUE(promo());
    EXPECT_EQ(promo()->zOrder(), 20);
    EXPECT_EQ(promo()->delegate, static_cast<CustomDelegates*>(photo));
    EXPECT_EQ(photo->pictureSprite->parent(), photo->pictureLayer);
    EXPECT_EQ(photo->pictureSprite->position(), (Point{320, 480}));
    EXPECT_EQ(photo->pictureSprite->scaleX(), 1);
    EXPECT_EQ(photo->pictureSprite->contentSize(), (Size{640, 960}));
    EXPECT_EQ(photo->lineSprite->zOrder(), 9);
    EXPECT_EQ(photo->lineSprite->position(), (Point{Utils::getHeight(320), Utils::getHeight(480)}));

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
        EXPECT_NEAR(centre.x, b.at.x, 0.01) << "tag " << b.tag;
        EXPECT_NEAR(centre.y, b.at.y, 0.01) << "tag " << b.tag;
    }

    // The wiggle: +3 degrees, -6, +3 over 0.4 s, again and again.
    const float expected[] = {3, -3, 0, 3};
    const double at[] = {0.1, 0.3, 0.4, 0.5};
    double t0 = game.now();
    for (int i = 0; i < 4; ++i) {
        game.advance(at[i] - (game.now() - t0));
        for (MenuItemImage* item : {photo->saveItem, photo->replayItem, photo->homeItem})
            EXPECT_NEAR(item->rotation(), expected[i], 0.01) << "at " << at[i] << " s";
    }
}

TEST_F(PhotoTest, EachVisitShowsThePictureSavedLast) {
    for (uint8_t blue : {40, 200}) {
        Image picture = testPicture(blue);
        writePicture(picture);
        showPhoto();
        Image shown = frame();
        // Left of the tile, inside the frame line.
        for (Point p : {Point{60, 500}, Point{200, 220}}) {
            const uint8_t* want = pixelAt(picture, p.x, p.y);
            const uint8_t* got = pixelAt(shown, p.x, p.y);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 1) << "visit with blue " << int(blue) << ", channel " << c;
        }
    }
}

TEST_F(PhotoTest, SaveWritesOnlyThePictureThenTellsTheHostAndThePlayer) {
    Image picture = testPicture(90);
    writePicture(picture);
    showPhoto();
    game.advance(1);  // the tile has grown over the middle
    game.clearSounds();
    game.tap(kSave.x, kSave.y);

    EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Click.mp3"}));
    EXPECT_EQ(game.messages(), (std::vector<std::string>{R"({"calling_method_name":"savePhoto"})"}));
    EXPECT_TRUE(game.logged("dialog: |Your baby photo saved to Gallery!"));
    Image saved;
    ASSERT_TRUE(saved.loadFile(file("GalleryImageName.png")));
    ASSERT_EQ(saved.width, 640);
    ASSERT_EQ(saved.height, 960);
    int different = 0;
    for (size_t i = 0; i < saved.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            different += std::abs(saved.pixels[i + c] - picture.pixels[i + c]) > 1;
    }
    EXPECT_EQ(different, 0) << "buttons, frame line or tile got into the gallery picture";
    EXPECT_TRUE(tileShown()) << "saving leaves the tile alone";
}

TEST_F(PhotoTest, WithoutAPictureTheScreenStillWorks) {
    showPhoto();
    EXPECT_EQ(photo->pictureSprite->contentSize(), (Size{0, 0}));
    game.tap(kSave.x, kSave.y);
    EXPECT_TRUE(game.logged("dialog: |Your baby photo saved to Gallery!"));
    Image saved;
    ASSERT_TRUE(saved.loadFile(file("GalleryImageName.png")));
    EXPECT_EQ(pixelAt(saved, 320, 480)[0], 0) << "an empty picture saves as black";
    game.tap(kHome.x, kHome.y);
    game.advance(0.6);
    EXPECT_TRUE(game.runningLayer<MainMenu>());
}

TEST_F(PhotoTest, EachReplayTapAsksTheHostOnceAndARestartReplacesThePhoto) {
    writePicture(testPicture(0));
    showPhoto();
    for (int tap = 1; tap <= 3; ++tap) {
        game.clearSounds();
        game.tap(kReplay.x, kReplay.y);
        EXPECT_EQ(game.effects(), (std::vector<std::string>{"Sounds/Click.mp3"}));
        EXPECT_EQ(count("restartAlert"), tap);
        EXPECT_EQ(PlatformBridge::callbackCount("restartAlertCallBack"), 1u) << "after tap " << tap;
    }
    EXPECT_EQ(game.messages().back(), R"({"calling_method_name":"restartAlert"})");
    game.advance(5);
    EXPECT_EQ(game.runningLayer<SavePhotoScene>(), photo) << "no answer (declined): nothing changes";

    game.host("restartAlertCallBack");
    game.frames(1);
    auto* move = dynamic_cast<TransitionMoveInL*>(Director::shared().runningScene());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->duration(), 1.0);
    game.advance(1.1);
    EXPECT_TRUE(game.runningLayer<SelectionScene>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u) << "the photo screen is replaced, not kept underneath";
    EXPECT_EQ(PlatformBridge::callbackCount("restartAlertCallBack"), 0u) << "the gone screen took its callback";
}

TEST_F(PhotoTest, HomeMovesInTheMainMenuInHalfASecond) {
    writePicture(testPicture(0));
    showPhoto();
    game.clearSounds();
    game.tap(kHome.x, kHome.y);
    EXPECT_EQ(game.effects().front(), "Sounds/Click.mp3");
    auto* move = dynamic_cast<TransitionMoveInL*>(Director::shared().runningScene());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->duration(), 0.5);
    game.advance(0.6);
    EXPECT_TRUE(game.runningLayer<MainMenu>());
    EXPECT_EQ(Director::shared().sceneStack().size(), 1u);
}

TEST_F(PhotoTest, TheDrawPicksTileAndStorePageTogether) {
    std::set<std::string> links;
    for (const CustomAddLayer::Promotion& p : CustomAddLayer::promotions()) {
        EXPECT_TRUE(p.link.starts_with("https://")) << p.link;
        links.insert(p.link);
    }
    EXPECT_EQ(links.size(), 11u) << "every app has its own page";

    std::set<int> seen;
    for (long seed = 0; seen.size() < 11 && seed < 400; ++seed) {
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
        EXPECT_EQ(CustomAddLayer::promotions()[layer->adIndex - 1].image, image);
        seen.insert(layer->adIndex);
    }
    EXPECT_EQ(seen.size(), 11u) << "every tile can come up";
}

TEST_F(PhotoTest, ATapOnTheTileOpensItsStorePageOnceAndClosesIt) {
    std::set<int> seen;
    for (long seed = 0; seen.size() < 11 && seed < 400; ++seed) {
        srand48(seed);
        showPhoto();
        int n = promo()->adIndex;
        if (!seen.insert(n).second) continue;
        std::string shown = promo()->adItem->normalImage()->texture()->path();
        game.advance(1);
        game.clearMessages();
        game.tap(kTile.x, kTile.y);
        ASSERT_EQ(game.messages().size(), 1u) << "tile " << n;
        EXPECT_EQ(game.messages()[0], R"({"calling_method_name":"loadMoreApp","calling_method_params":{"bundleid":")" +
                                          CustomAddLayer::promotions()[n - 1].link + R"("}})");
        EXPECT_TRUE(shown.ends_with(CustomAddLayer::promotions()[n - 1].image)) << shown;
        EXPECT_FALSE(promo());
        EXPECT_FALSE(tileShown());
        game.tap(kTile.x, kTile.y);
        EXPECT_EQ(game.messages().size(), 1u) << "the tile is gone for the rest of the visit";
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(PhotoTest, TheCloseButtonRidesTheGrowingTileAndClosesWithoutAMessage) {
    showPhoto();
    // Over the growth, with its elastic overshoot: always at the same spot of the tile.
    for (int f = 0; f < 45; ++f) {
        Point got = closeOnWindow(), want = closeExpected();
        EXPECT_NEAR(got.x, want.x, 0.01) << "frame " << f;
        EXPECT_NEAR(got.y, want.y, 0.01) << "frame " << f;
        game.frames(1);
    }
    EXPECT_NEAR(promo()->adItem->scale(), 1, 1e-4) << "fully grown at H / 960";
    EXPECT_NEAR(closeOnWindow().x, 521.6, 0.01);

    // Its centre lies on the tile too: the button on top takes the tap.
    game.clearMessages();
    game.clearSounds();
    game.tap(521.6f, 681.6f);
    EXPECT_TRUE(game.messages().empty());
    EXPECT_TRUE(game.effects().empty());
    EXPECT_FALSE(promo());
    EXPECT_FALSE(tileShown());
}

TEST_F(PhotoTest, TheGrowingTileTakesTapsOnlyWhereItIs) {
    showPhoto();
    // Straight away the tile is still a point: a tap on the replay button below it is the button's.
    game.tap(kReplay.x, kReplay.y);
    EXPECT_EQ(game.messageNames(), (std::vector<std::string>{"restartAlert"}));
    ASSERT_TRUE(promo());
    // Mid-growth a tap on the close button closes it.
    game.advance(0.15);
    Point close = closeOnWindow();
    game.tap(close.x, close.y);
    EXPECT_FALSE(promo());
    EXPECT_EQ(count("loadMoreApp"), 0);
}

}  // namespace

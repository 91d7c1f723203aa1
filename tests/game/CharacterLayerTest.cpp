/*
 * Checks the baby layer without a game screen around it: which sprites the settings build, how the
 * blink timer runs, and how items, hair and moods change the sprites. build() writes the settings,
 * puts a new layer into a new scene and runs one frame; the tests then look up its parts in
 * bodyContainer by tag or by picture. Timed tests advance the director's clock from there. The
 * fixture's scene keeps the layer alive, so a pointer from an earlier build() must not be used
 * after the next one.
 */
#include "CharacterLayer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "AnimatedSprite.h"
#include "Utils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/GameServicesTest.h"

using namespace engine;
using testing_support::GameServicesTest;

namespace {

// A design position as the layout functions place it.
Point at(float x, float y) {
    return {Utils::getWidth(x), Utils::getHeight(y)};
}

class CharacterLayerTest : public GameServicesTest {
  protected:
    // The first two flags choose the babies, and both or neither may be set; the third chooses the
    // dress form. The settings are written before the layer is created because they decide what it
    // builds. The current window size is kept, so a test that wants another one sets it
    // beforehand.
    CharacterLayer* build(bool first, bool second, bool dress) {
        Size win = Director::shared().winSize();
        setWindow(win.width, win.height);
        settings().setBoolForKey("first_character", first);
        settings().setBoolForKey("second_character", second);
        settings().setBoolForKey("dress_scene", dress);
        scene = Scene::create();
        auto layer = CharacterLayer::create();
        scene->addChild(layer, 3);
        Director::shared().runWithScene(scene);
        frames(1);
        // Taken after the first frame, so blink times are measured from a layer that is already
        // running.
        base = Director::shared().totalTime();
        // The local reference ends here, but the scene holds the layer as its child, so the raw
        // pointer stays valid as long as that scene does.
        return layer.get();
    }
    // Gives null when no child has the tag, which tests use to show that a part is absent.
    Node* part(CharacterLayer* baby, int tag) { return baby->bodyContainer->getChildByTag(tag); }
    // The container's children of a given picture.
    std::vector<Sprite*> showing(CharacterLayer* baby, const std::string& file) {
        // Pictures are told apart by texture pointer, which relies on the cache handing out the
        // same texture for the same file. The result may be empty, so a caller that indexes it
        // needs the picture to be there.
        std::vector<Sprite*> out;
        Texture* t = TextureCache::shared().addImage(file);
        for (auto& c : baby->bodyContainer->children()) {
            auto* s = dynamic_cast<Sprite*>(c.get());
            if (s && s->texture() == t) out.push_back(s);
        }
        return out;
    }
    RefPtr<Scene> scene;
    double base = 0;
};

TEST_F(CharacterLayerTest, BathFormPartsOfEachBaby) {
    struct Part {
        int tag;
        Point at;
        int z;
        bool visible;
        int opacity;
    };
    // Holds what both babies have in common. The lips are checked apart because their depth
    // differs between the babies, and the body picture because its file does.
    const Part parts[] = {{1000, {320, 350}, 2, true, 255}, {1060, {320, 500}, 4, false, 255},
                          {1111, {318, 489}, 4, true, 0},   {999, {310, 450}, 4, true, 0},
                          {2100, {431, 456}, 3, true, 0},   {2200, {259, 434}, 3, true, 0},
                          {2300, {218, 448}, 3, true, 0},   {2400, {317, 372}, 3, true, 0},
                          {2500, {323, 464}, 3, true, 0},   {2600, {381, 401}, 3, true, 0}};
    for (int baby : {1, 2}) {
        // 1080 / 640 = 1.6875 and 1920 / 960 = 2 are the scales expected below. As the two differ,
        // a mix-up of width and height would show.
        setWindow(1080, 1920);
        CharacterLayer* layer = build(baby == 1, baby == 2, false);
        for (const Part& p : parts) {
            Node* n = part(layer, p.tag);
            ASSERT_TRUE(n) << "baby " << baby << " tag " << p.tag;
            EXPECT_EQ(n->position(), (Point{Utils::getWidth(p.at.x), Utils::getHeight(p.at.y)})) << p.tag;
            EXPECT_EQ(n->zOrder(), p.z) << p.tag;
            EXPECT_EQ(n->isVisible(), p.visible) << p.tag;
            EXPECT_EQ(n->opacity(), p.opacity) << p.tag;
            EXPECT_NEAR(n->scaleX(), 1.6875f, 1e-5) << p.tag;
            EXPECT_NEAR(n->scaleY(), 2.0f, 1e-5) << p.tag;
        }
        Node* lips = part(layer, 1040);
        ASSERT_TRUE(lips);
        EXPECT_EQ(lips->zOrder(), baby == 1 ? 3 : 4);
        const char* body = baby == 1 ? "CharacterLayer/char1/body1.png" : "CharacterLayer/char2/body.png";
        EXPECT_EQ(showing(layer, body).size(), 1u);
        // The table's ten parts and the lips make 11, so the body picture has to be on one of
        // these and no further sprite may be present.
        EXPECT_EQ(layer->bodyContainer->children().size(), 11u);
    }
}

TEST_F(CharacterLayerTest, DressFormHasNoFaceOverlaysAndStartsWithEyesClosed) {
    for (int baby : {1, 2}) {
        CharacterLayer* layer = build(baby == 1, baby == 2, true);
        // The total is checked besides the absent tags, because an extra sprite with an unexpected
        // tag would otherwise go unnoticed.
        EXPECT_EQ(layer->bodyContainer->children().size(), 3u);
        for (int tag : {1111, 999, 2100, 2600, 1000, 1040, 1060})
            EXPECT_FALSE(part(layer, tag)) << tag;
        const char* eyes =
            baby == 1 ? "CharacterLayer/char3/1/eyes-close.png" : "CharacterLayer/char3/2/eyes-close1.png";
        auto closed = showing(layer, eyes);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0]->position(), at(354, 615));
        // In this form the eyelids start visible, whereas part 1060 of the bath form starts
        // hidden.
        EXPECT_TRUE(closed[0]->isVisible());
        advance(0.5);
        EXPECT_FALSE(closed[0]->isVisible()) << "the first tick opens the eyes";
    }
}

TEST_F(CharacterLayerTest, BothKeysBuildBothBabiesWithTheSecondOnTop) {
    CharacterLayer* layer = build(true, true, false);
    // Each baby brings the 11 parts of its bath form.
    EXPECT_EQ(layer->bodyContainer->children().size(), 22u);
    auto body1 = showing(layer, "CharacterLayer/char1/body1.png");
    auto body2 = showing(layer, "CharacterLayer/char2/body.png");
    ASSERT_EQ(body1.size(), 1u);
    ASSERT_EQ(body2.size(), 1u);
    // Among children of equal depth the later arrival is drawn on top, so the order of arrival
    // decides which baby is seen.
    EXPECT_LT(body1[0]->orderOfArrival(), body2[0]->orderOfArrival());
    // Moods act on baby 2's eyes, the parts the layer points at.
    layer->closeEyeMouth();
    EXPECT_TRUE(showing(layer, "CharacterLayer/char2/eyes-close.png")[0]->isVisible());
    EXPECT_FALSE(showing(layer, "CharacterLayer/char1/eyes-close.png")[0]->isVisible());
}

TEST_F(CharacterLayerTest, NoChoiceBuildsNothingAndMoodsDoNothing) {
    CharacterLayer* layer = build(false, false, false);
    EXPECT_TRUE(layer->bodyContainer->children().empty());
    // Without a baby there are no eyes or lips to change, and each mood has to cope with that. The
    // 6 s below run past 5 s, when a blink would be due.
    layer->closeEyeMouth();
    layer->sadMouth();
    layer->MonkeyMouthAnimateEnd();
    advance(6);
    EXPECT_TRUE(layer->bodyContainer->children().empty());
}

TEST_F(CharacterLayerTest, BlinkTimeline) {
    CharacterLayer* layer = build(true, false, false);
    Node* eyes = part(layer, 1060);
    // The timer ticks every 0.5 s; the eyes close on every tenth tick and open on the next. Looked
    // at between every two ticks, so a blink at any other tick (twice as often: 2.5 s, 7.5 s) shows.
    for (int tick = 0; tick < 24; ++tick) {
        // Lies midway between two ticks: tick 10 is looked at at 5.25 s, after the tick at 5.0 s
        // has closed the eyes and before the one at 5.5 s opens them.
        double at = 0.5 * tick + 0.25;
        // Running up to an absolute time keeps frame lengths from adding up to a drift over the 24
        // looks; the 1e-9 absorbs rounding in the sum of frame times.
        while (Director::shared().totalTime() - base + 1e-9 < at)
            frames(1);
        bool closed = tick == 10 || tick == 20;
        EXPECT_EQ(eyes->isVisible(), closed) << "at " << at << " s";
    }
}

TEST_F(CharacterLayerTest, MoodsNeverLeaveTwoBlinkTimers) {
    CharacterLayer* layer = build(true, false, false);
    Node* eyes = part(layer, 1060);
    advance(2);  // four ticks
    layer->closeEyeMouth();
    EXPECT_TRUE(eyes->isVisible());
    // Ten seconds are 20 ticks. A timer still running would open the eyes or move the count of 4
    // on which the times below rest.
    advance(10);
    EXPECT_TRUE(eyes->isVisible()) << "no blinking while the eyes are closed";
    layer->sadMouth();
    // The repeated call is the one that could start a second timer beside the first.
    layer->sadMouth();
    EXPECT_FALSE(eyes->isVisible());
    // blinkCount is 4: the next close is at the 10th tick, 3 s on; twice the timer would be 1.5 s.
    advance(2.9);
    EXPECT_FALSE(eyes->isVisible());
    advance(0.1);
    EXPECT_TRUE(eyes->isVisible());
    advance(0.5);
    EXPECT_FALSE(eyes->isVisible());
    // With the 0.5 s before it this makes 4.9 s since the last closing, just short of the ten
    // ticks to the next one.
    advance(4.4);
    EXPECT_FALSE(eyes->isVisible()) << "one timer: the next close is 5 s later";
    advance(0.1);
    EXPECT_TRUE(eyes->isVisible());
    layer->MonkeyMouthAnimateEnd();
    EXPECT_FALSE(eyes->isVisible());
    advance(6);
    EXPECT_FALSE(eyes->isVisible());
}

TEST_F(CharacterLayerTest, ItemsReplaceTheirCategory) {
    CharacterLayer* layer = build(true, false, true);
    // Category 11 gets two different items and category 5 the same item twice, so both a change
    // and a repeat have to leave a single sprite.
    layer->applyItemOnCharacter(11, 1);
    layer->applyItemOnCharacter(11, 3);
    layer->applyItemOnCharacter(5, 2);
    layer->applyItemOnCharacter(5, 2);
    size_t before = layer->bodyContainer->children().size();
    layer->applyItemOnCharacter(9, 1);
    EXPECT_EQ(layer->bodyContainer->children().size(), before) << "category 9 has no item";
    int dresses = 0, cheeks = 0;
    for (auto& c : layer->bodyContainer->children()) {
        // Each comparison adds 0 or 1. Counting is needed because a lookup by tag would not reveal
        // a second sprite with the same tag.
        dresses += c->tag() == 11;
        cheeks += c->tag() == 5;
    }
    EXPECT_EQ(dresses, 1);
    EXPECT_EQ(cheeks, 1);
    auto* dress = static_cast<Sprite*>(part(layer, 11));
    EXPECT_EQ(dress->texture(), TextureCache::shared().addImage("Dress/dress/3.png").get());
    EXPECT_EQ(dress->position(), at(350, 292));
    EXPECT_EQ(dress->zOrder(), 5);
}

// Every styling category, on both babies and at both window sizes: art, place, depth and scale.
TEST_F(CharacterLayerTest, EachStylingCategoryLaysItsItemAsTheTableSays) {
    struct Row {
        int category;
        const char* art;
        Point baby1, baby2;
        int z;
    };
    // A null `art` marks a category without an item. The babies' places differ only for categories
    // 7 and 8, for example x 318 against 325 for the lips.
    const Row rows[] = {
        {5, "makeUp/items/chiks/%i.png", {313, 400}, {313, 400}, 4},
        {6, "makeUp/items/eyes/%i.png", {316, 463}, {316, 463}, 3},
        {7, "makeUp/items/lips/%i.png", {318, 340}, {325, 340}, 4},
        {8, "makeUp/items/lens/%i.png", {317, 456}, {318, 458}, 4},
        {9, nullptr, {}, {}, 0},
        {10, nullptr, {}, {}, 0},
        {11, "Dress/dress/%i.png", {350, 292}, {350, 292}, 5},
        {12, "Dress/cap/%i.png", {339, 720}, {339, 720}, 5},
        {13, "Dress/shose/%i.png", {353, 90}, {353, 90}, 3},
        {14, "Dress/glass/%i.png", {348, 610}, {348, 610}, 6},
        {15, "Dress/bags/%i.png", {460, 410}, {460, 410}, 3},
    };
    for (Size win : {Size{640, 960}, Size{1080, 1920}}) {
        for (int baby : {1, 2}) {
            setWindow(win.width, win.height);
            CharacterLayer* layer = build(baby == 1, baby == 2, true);
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << "category " << r.category << ", baby " << baby << ", " << win.width
                                                << "x" << win.height);
                // The rows share one layer and add to it in turn, so the count is read afresh for
                // each row.
                size_t before = layer->bodyContainer->children().size();
                layer->applyItemOnCharacter(r.category, 2);
                auto* item = static_cast<Sprite*>(part(layer, r.category));
                if (!r.art) {
                    EXPECT_FALSE(item);
                    EXPECT_EQ(layer->bodyContainer->children().size(), before);
                    continue;
                }
                ASSERT_TRUE(item);
                char file[64];
                std::snprintf(file, sizeof file, r.art, 2);
                EXPECT_EQ(item->texture(), TextureCache::shared().addImage(file).get()) << file;
                Point want = baby == 1 ? r.baby1 : r.baby2;
                EXPECT_EQ(item->position(), at(want.x, want.y));
                EXPECT_EQ(item->zOrder(), r.z);
                EXPECT_NEAR(item->scaleX(), win.width / 640, 1e-5);
                EXPECT_NEAR(item->scaleY(), win.height / 960, 1e-5);
            }
        }
    }
}

TEST_F(CharacterLayerTest, LipColourTakesThePlaceOfTheLipsOnce) {
    CharacterLayer* layer = build(false, true, false);
    ASSERT_TRUE(part(layer, 1040));
    layer->applyItemOnCharacter(7, 1);
    EXPECT_FALSE(part(layer, 1040)) << "the baby's own lips go";
    EXPECT_EQ(part(layer, 7)->position(), at(325, 340)) << "baby 2's place";
    // Taken after the first colour has replaced the lips, so the second colour has to replace the
    // first rather than lie on top of it.
    size_t count = layer->bodyContainer->children().size();
    layer->applyItemOnCharacter(7, 2);
    EXPECT_EQ(layer->bodyContainer->children().size(), count);
    EXPECT_EQ(static_cast<Sprite*>(part(layer, 7))->texture(),
              TextureCache::shared().addImage("makeUp/items/lips/2.png").get());
}

TEST_F(CharacterLayerTest, HairStatesKeepOneHairSprite) {
    CharacterLayer* layer = build(true, false, false);
    // Two hair states in a row, because each of them might otherwise leave its own sprite behind.
    layer->afterShowerDefHair();
    layer->uppHair();
    int hair = 0;
    for (auto& c : layer->bodyContainer->children())
        hair += c->tag() == CharacterLayer::kHairTag;
    EXPECT_EQ(hair, 1);
    EXPECT_EQ(part(layer, 555)->position(), at(322, 660));
    layer->beforeComb();
    EXPECT_EQ(static_cast<Sprite*>(part(layer, 555))->texture(),
              TextureCache::shared().addImage("CharacterLayer/beforecomb.png").get());
    EXPECT_EQ(part(layer, 555)->position(), at(322, 660)) << "only the picture changes";
}

TEST_F(CharacterLayerTest, TheStarBurstLeavesTheLayerAfterItsEightFrames) {
    CharacterLayer* layer = build(true, false, false);
    size_t before = layer->children().size();
    layer->applyAnimation();
    ASSERT_EQ(layer->children().size(), before + 1);
    // The burst was added last and has the high depth of 100, so it is looked for at the end of
    // the children.
    auto* stars = dynamic_cast<AnimatedSprite*>(layer->children().back().get());
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->position(), (Point{320, 480}));
    EXPECT_EQ(stars->zOrder(), 100);
    // The burst is still there at 0.78 s and gone at 0.83 s, which fits eight frames of about 0.1
    // s each.
    advance(0.78);
    EXPECT_EQ(layer->children().size(), before + 1);
    advance(0.05);
    EXPECT_EQ(layer->children().size(), before);
}

TEST_F(CharacterLayerTest, TouchingTheBabyClaimsWithoutSwallowing) {
    CharacterLayer* layer = build(true, false, false);
    Touch t;
    // The touch is handed straight to the layer, so this tests the layer's own answer and not the
    // way through the dispatcher, where only its registration is checked.
    t.begin(1, {320, 480});
    EXPECT_TRUE(layer->touchBegan(t));
    EXPECT_TRUE(Director::shared().touchDispatcher().hasHandler(layer));
}

}  // namespace

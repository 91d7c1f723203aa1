/*
 * Sends queued touches through the director's dispatcher and checks who receives them and in what
 * order. Recorder layers and menu items append short strings such as "a:began" or "play:fired" to
 * one shared list, which the tests compare with the expected sequence. Touches are only queued at
 * first and are delivered when a frame runs, so each check follows a call to frames() or tap().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Transitions.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// At file scope so that layers and menu callbacks can reach it; it lasts from test to test, so
// SetUp() empties it.
std::vector<std::string> events;

// A layer that records what reaches it; claims when told to.
class Recorder : public Layer {
  public:
    static RefPtr<Recorder> create(std::string name, int priority, bool swallows, bool claims) {
        RefPtr<Recorder> r = makeRef<Recorder>();
        r->name = std::move(name);
        r->priority = priority;
        r->swallows = swallows;
        r->claims = claims;
        // Comes last because registerWithTouchDispatcher() reads priority and swallows, which must
        // hold their final values by then.
        r->setTouchEnabled(true);
        return r;
    }
    void registerWithTouchDispatcher() override {
        Director::shared().touchDispatcher().addHandler(this, priority, swallows);
    }
    bool touchBegan(Touch&) override {
        events.push_back(name + ":began");
        // The answer decides whether this layer also gets the moves and the end of the touch.
        return claims;
    }
    void touchMoved(Touch&) override { events.push_back(name + ":moved"); }
    void touchEnded(Touch&) override { events.push_back(name + ":ended"); }

    std::string name;
    int priority = 0;
    bool swallows = false;
    bool claims = false;
};

class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        // A 100x100 picture for menu items, registered in the cache under a name.
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        frames(1);
    }
    RefPtr<MenuItemImage> item(const std::string& name, Point at) {
        // The callback captures the name by value, as it runs long after this function has
        // returned.
        auto it = MenuItemImage::create(SUDSY_TEST_RESOURCES "/Bath/btn_nxt.png", "",
                                        [name](Node*) { events.push_back(name + ":fired"); });
        it->setContentSize({100, 100});  // a fixed hit area, whatever the art's size
        it->setPosition(at);
        return it;
    }
    RefPtr<Menu> menuWith(MenuItemImage* it) {
        auto m = Menu::create({it});
        // With the menu at the origin, item positions are also scene positions, so tests can tap
        // at the numbers they gave to item().
        m->setPosition(0, 0);
        return m;
    }
    static void tap(Point p) {
        auto& t = Director::shared().touchDispatcher();
        t.queueDown(p);
        // Press and release go out in separate frames, as in a real tap; there is no move between
        // them.
        frames(1);
        t.queueUp(p);
        frames(1);
    }
    RefPtr<Scene> scene;
};

TEST_F(TouchTest, PrioritiesClaimsAndSwallowing) {
    struct Case {
        const char* what;
        bool firstSwallows;
        bool firstClaims;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with a claim: in the last case the first layer would swallow
    // but declines, so the touch goes on to the second and the first hears no more of it.
    const Case cases[] = {
        {"claim and swallow stops lower handlers", true, true, {"a:began", "a:moved", "a:ended"}},
        {"claim without swallow shares the touch",
         false,
         true,
         {"a:began", "b:began", "a:moved", "b:moved", "a:ended", "b:ended"}},
        {"no claim: no moves or end", true, false, {"a:began", "b:began", "b:moved", "b:ended"}},
    };
    for (const Case& c : cases) {
        events.clear();
        auto low = Recorder::create("b", 5, false, true);
        // Added second but called first: the lower number, -5, comes before 5, whatever the order
        // in the scene.
        auto high = Recorder::create("a", -5, c.firstSwallows, c.firstClaims);
        scene->addChild(low);
        scene->addChild(high);
        auto& t = Director::shared().touchDispatcher();
        t.queueDown({10, 10});
        t.queueMove({20, 20});
        t.queueUp({20, 20});
        // All three queued events are delivered within this one frame, in the order in which they
        // were queued.
        frames(1);
        EXPECT_EQ(events, c.expected) << c.what;
        scene->removeChild(low);
        scene->removeChild(high);
    }
}

TEST_F(TouchTest, MenusComeFirstAndSwallowWhatTheyClaim) {
    auto layer = Recorder::create("layer", 0, false, true);
    scene->addChild(layer);
    scene->addChild(menuWith(item("play", {200, 200})));
    // Ten points off the centre of an item that reaches 50 each way. The layer would claim this
    // touch but never sees it, as the menu has taken it first.
    tap({210, 190});
    EXPECT_EQ(events, (std::vector<std::string>{"play:fired"}));
    events.clear();
    tap({500, 500});  // off the item: the menu lets it through
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(TouchTest, MenuFiresOnlyWhenReleasedOverTheSameItem) {
    auto it = item("play", {200, 200});
    scene->addChild(menuWith(it));
    auto& t = Director::shared().touchDispatcher();
    t.queueDown({200, 200});
    // The press gets a frame of its own so that the selected state can be seen before the finger
    // moves away.
    frames(1);
    EXPECT_TRUE(it->isSelected());
    t.queueMove({400, 400});
    // Released 200 points away from the item, so it loses its selection and its callback is not
    // run.
    t.queueUp({400, 400});
    frames(1);
    EXPECT_FALSE(it->isSelected());
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, HiddenDisabledAndHiddenAncestorsAreIgnored) {
    for (const char* how : {"hidden item", "disabled item", "hidden ancestor"}) {
        events.clear();
        auto holder = Node::create();
        auto it = item("x", {200, 200});
        holder->addChild(menuWith(it));
        scene->addChild(holder);
        // The loop variable is a character pointer; wrapping it in a string compares the text, not
        // the address.
        if (std::string(how) == "hidden item") it->setVisible(false);
        if (std::string(how) == "disabled item") it->setEnabled(false);
        if (std::string(how) == "hidden ancestor") holder->setVisible(false);
        tap({200, 200});
        EXPECT_TRUE(events.empty()) << how;
        scene->removeChild(holder);
    }
}

TEST_F(TouchTest, ItemsHitTestThroughTheirScale) {
    auto it = item("grown", {300, 300});
    it->setScale(2);
    scene->addChild(menuWith(it));
    // Doubled, the item reaches 100 points each way from its centre, so 90 hits it; unscaled it
    // would end at 50.
    tap({300 + 90, 300});  // outside the unscaled 100x100 box, inside the doubled one
    EXPECT_EQ(events, (std::vector<std::string>{"grown:fired"}));
}

TEST_F(TouchTest, NothingDuringATransitionAndNothingForACoveredScene) {
    auto layer = Recorder::create("old", 0, false, true);
    scene->addChild(layer);
    auto next = Scene::create();
    next->addChild(Recorder::create("new", 0, false, true));
    Director::shared().pushScene(TransitionMoveInR::create(1.0, next));
    // Lets the pushed transition take over before the first tap.
    frames(1);
    tap({10, 10});
    EXPECT_TRUE(events.empty()) << "during the transition";
    // The transition lasts one second. With the frame above and the two used by tap(), 63 frames
    // have passed, so it is over and the new scene runs by itself.
    frames(60);
    tap({10, 10});
    // The old layer would claim touches as well and has the same priority, so its absence here
    // comes from its scene being covered.
    EXPECT_EQ(events, (std::vector<std::string>{"new:began", "new:ended"})) << "the covered scene gets nothing";
}

}  // namespace

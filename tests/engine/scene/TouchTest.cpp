/*
 * Drives the touch dispatcher and menus from queued finger events and checks what reaches which
 * receiver. Layers and menu items append short strings such as "a:began" or "play:fired" to one
 * shared list, and each test compares that list with the sequence it expects. Touches are queued
 * on the Director's dispatcher and take effect only when frames() runs, so a check must follow a
 * frame. The fixture empties the list and starts a new scene before each test; tests that loop
 * over cases clear the list and remove their nodes themselves.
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

// Shared by the recorders and the item call-backs, so the order of entries shows the order of
// delivery between receivers as well as within one.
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
        // Comes after the fields are filled in, because registerWithTouchDispatcher reads priority
        // and swallows when it hands the layer to the dispatcher.
        r->setTouchEnabled(true);
        return r;
    }
    void registerWithTouchDispatcher() override {
        Director::shared().touchDispatcher().addHandler(this, priority, swallows);
    }
    bool touchBegan(Touch&) override {
        events.push_back(name + ":began");
        // The answer decides the rest of the touch: a layer that returns false here gets no moved
        // or ended for it, as the third case of the priorities test shows.
        return claims;
    }
    void touchMoved(Touch&) override { events.push_back(name + ":moved"); }
    void touchEnded(Touch&) override { events.push_back(name + ":ended"); }
    void touchCancelled(Touch&) override { events.push_back(name + ":cancelled"); }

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
        // Runs one frame so the scene is in place before a test adds nodes or queues touches.
        frames(1);
    }
    // Builds an item that logs "<name>:fired". The call-back captures the name by value because it
    // runs long after this call has returned. An item at (200, 200) covers 150 to 250 on both
    // axes, which is what the touch points in the tests are chosen against.
    RefPtr<MenuItemImage> item(const std::string& name, Point at) {
        auto it = MenuItemImage::create(SUDSY_TEST_RESOURCES "/Bath/btn_nxt.png", "",
                                        [name](Node*) { events.push_back(name + ":fired"); });
        it->setContentSize({100, 100});  // a fixed hit area, whatever the art's size
        it->setPosition(at);
        return it;
    }
    RefPtr<Menu> menuWith(MenuItemImage* it) {
        auto m = Menu::create({it});
        // With the menu at the origin, an item's position is also the point to touch, with no
        // offset to add.
        m->setPosition(0, 0);
        return m;
    }
    // Down and up go in separate frames, so the press is handled fully before the release arrives.
    static void tap(Point p) {
        auto& t = Director::shared().touchDispatcher();
        t.queueDown(p);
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
        // Added to the scene second yet expected first in the log: the lower number, -5, is served
        // before 5, whatever the order of adding.
        auto high = Recorder::create("a", -5, c.firstSwallows, c.firstClaims);
        scene->addChild(low);
        scene->addChild(high);
        auto& t = Director::shared().touchDispatcher();
        t.queueDown({10, 10});
        t.queueMove({20, 20});
        t.queueUp({20, 20});
        // One frame delivers all three queued events, in the order they were queued and without
        // merging them.
        frames(1);
        EXPECT_EQ(events, c.expected) << c.what;
        // Both layers must go before the next case, or the old pair would log beside the new one.
        scene->removeChild(low);
        scene->removeChild(high);
    }
}

TEST_F(TouchTest, MenusComeFirstAndSwallowWhatTheyClaim) {
    // This layer would claim any touch offered to it, so its absence from the first list proves
    // that the menu was asked earlier and swallowed the touch.
    auto layer = Recorder::create("layer", 0, false, true);
    scene->addChild(layer);
    scene->addChild(menuWith(item("play", {200, 200})));
    // Inside the item, which spans 150 to 250 on both axes.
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
    frames(1);
    EXPECT_TRUE(it->isSelected());
    t.queueMove({400, 400});
    // The finger has already left the item, so the release must clear the selection without
    // firing.
    t.queueUp({400, 400});
    frames(1);
    EXPECT_FALSE(it->isSelected());
    EXPECT_TRUE(events.empty());
}

// Where the finger went between down and up decides; a host may report the up without a move first.
TEST_F(TouchTest, MenuFiresOnlyForAFingerLiftedOverTheItem) {
    struct Case {
        const char* what;
        std::vector<Point> moves;
        Point up;
        bool fires;
    };
    // The item's right side lies at x = 250, and the edge itself still counts: a release at 250
    // fires, one at 250.5 does not. Sliding off does not end the touch, since coming back to (210,
    // 210) fires again.
    const Case cases[] = {
        {"lifted off it with no move reported", {}, {400, 400}, false},
        {"lifted just past its right side", {}, {250.5f, 200}, false},
        {"lifted on its right edge", {}, {250, 200}, true},
        {"slid off, lifted off", {{400, 400}}, {400, 400}, false},
        {"slid off and back, lifted on it", {{400, 400}, {210, 210}}, {210, 210}, true},
        {"slid within it", {{230, 170}}, {240, 180}, true},
        {"lifted where it went down", {}, {200, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto it = item("play", {200, 200});
        auto menu = menuWith(it);
        scene->addChild(menu);
        auto& t = Director::shared().touchDispatcher();
        t.queueDown({200, 200});
        for (Point p : c.moves)
            t.queueMove(p);
        t.queueUp(c.up);
        // The whole gesture is handled in a single frame, so the result cannot depend on a frame
        // passing between the press and the release.
        frames(1);
        EXPECT_EQ(events, c.fires ? std::vector<std::string>{"play:fired"} : std::vector<std::string>{});
        EXPECT_FALSE(it->isSelected());
        scene->removeChild(menu);
    }
}

// A second finger-down with no up between (an up the host lost): the first touch is cancelled,
// so its claimer lets go and the new touch is handed out afresh.
TEST_F(TouchTest, ADownWithoutAnUpCancelsTheTouchBefore) {
    auto layer = Recorder::create("layer", 0, false, true);
    scene->addChild(layer);
    auto first = item("first", {200, 200});
    auto second = item("second", {400, 600});
    auto menu = Menu::create({first.get(), second.get()});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    auto& t = Director::shared().touchDispatcher();
    // Misses both items, the nearer of which begins at 150, so the layer claims this touch.
    t.queueDown({50, 50});
    frames(1);
    t.queueDown({200, 200});  // the layer's touch lost its up
    frames(1);
    // There is no second "layer:began": the new touch lands on the first item, and the menu
    // swallows it before the layer is asked.
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:cancelled"}));
    EXPECT_TRUE(first->isSelected());
    events.clear();
    t.queueDown({400, 600});  // and the button's
    t.queueUp({400, 600});
    frames(1);
    EXPECT_FALSE(first->isSelected()) << "the lost touch's button is let go";
    EXPECT_EQ(events, (std::vector<std::string>{"second:fired"})) << "the menu takes the new touch";
    events.clear();
    // The item whose touch was cancelled must still work for a fresh tap, so no state from the
    // lost touch may stay behind in the menu.
    tap({200, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"first:fired"}));
}

TEST_F(TouchTest, HiddenDisabledAndHiddenAncestorsAreIgnored) {
    for (const char* how : {"hidden item", "disabled item", "hidden ancestor"}) {
        events.clear();
        // Sits between the scene and the menu, so hiding it tests visibility inherited from above
        // while the menu and item themselves stay visible.
        auto holder = Node::create();
        auto it = item("x", {200, 200});
        holder->addChild(menuWith(it));
        scene->addChild(holder);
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
    // Doubling widens the item from 250..350 to 200..400 on the x axis, so 390 hits only if the
    // scale is taken into account.
    tap({300 + 90, 300});  // outside the unscaled 100x100 box, inside the doubled one
    EXPECT_EQ(events, (std::vector<std::string>{"grown:fired"}));
}

TEST_F(TouchTest, NothingDuringATransitionAndNothingForACoveredScene) {
    auto layer = Recorder::create("old", 0, false, true);
    scene->addChild(layer);
    auto next = Scene::create();
    next->addChild(Recorder::create("new", 0, false, true));
    // The push leaves the first scene underneath with its layer still attached, so "old" could
    // still log if covered scenes were served.
    Director::shared().pushScene(TransitionMoveInR::create(1.0, next));
    frames(1);
    tap({10, 10});
    EXPECT_TRUE(events.empty()) << "during the transition";
    // Carries the one-second transition past its end; three frames of it have already run, one
    // directly and two inside tap.
    frames(60);
    tap({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"new:began", "new:ended"})) << "the covered scene gets nothing";
}

}  // namespace

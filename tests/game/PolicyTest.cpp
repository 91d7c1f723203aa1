// The privacy notice in both orientations, played through the real game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MainMenu.h"
#include "Policy.h"
#include "Utils.h"
#include "engine/app/Transitions.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// A picture's area on the design screen (640 x 960 units), anchored at its bottom-left or centre.
Rect area(const char* file, Point at, bool bottomLeft) {
    // The picture's own content size is used unscaled as design units, so the rectangles built
    // here follow the art if its size changes.
    Size size = TextureCache::shared().addImage(file)->contentSize();
    // A centre anchor moves the origin back by half the size: a 100 x 40 picture centred at {320,
    // 80} starts at {270, 60}.
    Point origin = bottomLeft ? at : Point{at.x - size.width / 2, at.y - size.height / 2};
    return {origin.x, origin.y, size.width, size.height};
}

Point centre(const Rect& r) {
    return {r.midX(), r.midY()};
}

// Scales a design point to window pixels, so one set of 640 x 960 coordinates serves every window
// of the test.
Point px(Point design) {
    return {Utils::getWidth(design.x), Utils::getHeight(design.y)};
}

TEST(PolicyTest, EachOrientationShowsItsArtAndBothLinkAreasAskForThePage) {
    const struct {
        int width, height;
        const char* panel;
        const char* link;
        // The expected centre of the OK button in design units; it is compared with the sprite's
        // position and is also where the last tap goes.
        Point ok;
    } windows[] = {
        {640, 960, "policy/modal_port.png", "policy/link_port.png", {320, 80}},
        {1080, 1920, "policy/modal_port.png", "policy/link_port.png", {320, 80}},
        {960, 640, "policy/modal_land.png", "policy/link_land.png", {480, 100}},
        {1920, 1280, "policy/modal_land.png", "policy/link_land.png", {480, 100}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        // Made inside the loop, so each window starts a new game on the notice and nothing is left
        // of the menu the round before ended on.
        GameHarness game({w.width, w.height, false, 0});
        auto* policy = game.runningLayer<Policy>();
        ASSERT_TRUE(policy);
        std::set<std::string> shown;
        Point okAt;
        for (const auto& child : policy->children()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (!sprite || !sprite->texture()) continue;
            // Cuts off whatever folders stand before "policy/". A path without that part makes
            // substr throw, so textured sprites placed directly on the notice have to come from
            // that folder.
            std::string file = sprite->texture()->path().substr(sprite->texture()->path().find("policy/"));
            // Only visible sprites are collected, so the comparison below fails both when a
            // picture is missing and when the other orientation's art shows as well.
            if (sprite->isVisible()) shown.insert(file);
            if (file == "policy/btnOk.png") okAt = sprite->position();
        }
        EXPECT_EQ(shown, (std::set<std::string>{w.panel, w.link, "policy/btnOk.png"}));
        EXPECT_EQ(okAt, px(w.ok));

        // Both links keep their areas, the hidden one too; elsewhere a touch asks for nothing.
        Rect landscapeLink = area("policy/link_land.png", {32, 356}, true);
        // The link positions do not depend on w: the same two areas are tried in portrait and in
        // landscape.
        Rect portraitLink = area("policy/link_port.png", {16, 478}, true);
        Rect ok = area("policy/btnOk.png", w.ok, false);
        const struct {
            const char* what;
            Point design;
            bool asks;
        } touches[] = {
            {"the landscape link's centre", centre(landscapeLink), true},
            {"the landscape link's bottom-left corner", {landscapeLink.minX() + 2, landscapeLink.minY() + 2}, true},
            {"just left of the landscape link", {landscapeLink.minX() - 4, landscapeLink.midY()}, false},
            {"the portrait link's centre", centre(portraitLink), true},
            {"the portrait link's top-right corner", {portraitLink.maxX() - 2, portraitLink.maxY() - 2}, true},
            {"just above the portrait link", {portraitLink.midX(), portraitLink.maxY() + 4}, false},
            {"the top of the notice", {320, 800}, false},
        };
        for (const auto& t : touches) {
            // Cleared before each tap, so the names compared below come from that tap alone:
            // exactly one loadPolicy, or nothing.
            game.clearMessages();
            Point p = px(t.design);
            game.tap(p.x, p.y);
            EXPECT_EQ(game.messageNames(), t.asks ? std::vector<std::string>{"loadPolicy"} : std::vector<std::string>{})
                << t.what;
        }
        // Has to come before the OK tap, which starts the transition this line rules out.
        EXPECT_FALSE(dynamic_cast<TransitionScene*>(Director::shared().runningScene())) << "no touch left yet";

        Point p = px(centre(ok));
        game.tap(p.x, p.y);
        EXPECT_TRUE(dynamic_cast<TransitionFade*>(Director::shared().runningScene())) << "OK fades to the menu";
        EXPECT_TRUE(game.runningLayer<MainMenu>());
    }
}

}  // namespace

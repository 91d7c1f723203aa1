// The game's clock as a phone drives it: frame times straight from the host, long, odd or broken,
// through the native frame entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GamePlaySceneDress.h"
#include "GamePlaySceneSpa_1.h"
#include "GamePlayScenebath.h"
#include "ShowerWater.h"
#include "engine/base/Array.h"
#include "engine/scene/Menu.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {

struct Pulsing {
    std::string name;
    Node* node;
    float factor;
    float rest = 0;
};

// The buttons of the screen that pulse on their own, with their factors.
std::vector<Pulsing> pulsingButtons(Layer* screen) {
    if (auto* bath = dynamic_cast<GamePlayScenebath*>(screen)) {
        return {{"forward", bath->forwardItem(), 1.04f},
                {"back", bath->backButton(), 1.04f},
                {"shampoo", bath->shampooButton, 1.07f}};
    }
    if (auto* spa = dynamic_cast<GamePlaySceneSpa_1*>(screen)) {
        return {{"forward", spa->forwardItem(), 1.04f},
                {"back", spa->backButton(), 1.04f},
                {"soap", spa->soapButton, 1.07f}};
    }
    auto* dress = dynamic_cast<GamePlaySceneDress*>(screen);
    std::vector<Pulsing> out = {{"forward", dress->forwardItem(), 1.12f},
                                {"back", dress->backButton(), 1.12f},
                                {"replay", dress->replayItem, 1.12f}};
    for (const auto& child : dress->children()) {
        if (!dynamic_cast<Menu*>(child.get()) || child->children().empty()) continue;
        Node* item = child->children().front().get();
        if (item->tag() >= GamePlaySceneDress::kDressTag && item->tag() <= GamePlaySceneDress::kGlassesTag)
            out.push_back({"category " + std::to_string(item->tag()), item, 1.07f});
    }
    return out;
}

TEST(FrameClockTest, AfterLongFramesEveryPulseRestsAtTheButtonsOwnSize) {
    const struct {
        const char* name;
        RefPtr<Scene> (*make)();
    } screens[] = {
        {"bath", [] { return GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)); }},
        {"spa", [] { return GamePlaySceneSpa_1::sceneWithArr(Array::createWithCapacity(2001)); }},
        {"dress", [] { return GamePlaySceneDress::sceneWithArr(Array::createWithCapacity(2002)); }},
    };
    const struct {
        float seconds;
        int count;
    } stalls[] = {{2.5f, 1}, {0.3f, 40}, {0.2f, 40}};
    for (const auto& screen : screens) {
        for (const auto& stall : stalls) {
            SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(stall.count) + " frames of " +
                         std::to_string(stall.seconds) + " s");
            GameHarness game;
            game.settings().setBoolForKey("first_character", true);
            game.show(screen.make());
            auto buttons = pulsingButtons(game.runningLayer<Layer>());
            ASSERT_GE(buttons.size(), 3u);
            for (Pulsing& b : buttons)
                b.rest = b.node->scaleX();
            game.advance(0.5);
            for (int i = 0; i < stall.count; ++i)
                Sudsy_frame(stall.seconds);
            // Then steady frames: every pulse goes from the resting size to its factor and back.
            std::vector<float> least(buttons.size(), 1e9f), most(buttons.size(), 0);
            for (int frame = 0; frame < 150; ++frame) {
                game.frames(1);
                for (size_t i = 0; i < buttons.size(); ++i) {
                    least[i] = std::min(least[i], buttons[i].node->scaleX());
                    most[i] = std::max(most[i], buttons[i].node->scaleX());
                }
            }
            for (size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_FLOAT_EQ(least[i], buttons[i].rest) << buttons[i].name << " at rest";
                EXPECT_NEAR(most[i] / buttons[i].rest, buttons[i].factor, 1e-4) << buttons[i].name << " at its peak";
            }
        }
    }
}

// However it is called, each pulse starts from the resting size: one asked for half-way up the
// last one grows no further than its factor.
TEST(FrameClockTest, APulseAskedForDuringAnotherStartsFromTheRestingSize) {
    GameHarness game;
    game.settings().setBoolForKey("first_character", true);
    game.show(GamePlaySceneDress::sceneWithArr(Array::createWithCapacity(2002)));
    auto dress = game.screen<GamePlaySceneDress>();
    auto buttons = pulsingButtons(dress);
    for (Pulsing& b : buttons)
        b.rest = b.node->scaleX();
    game.advance(0.75);  // the first pulse is half-way up
    ASSERT_GT(buttons[0].node->scaleX(), buttons[0].rest * 1.03f);
    dress->animateButtons();
    std::vector<float> most(buttons.size(), 0);
    for (int frame = 0; frame < 90; ++frame) {  // through the next pulse of the schedule
        game.frames(1);
        for (size_t i = 0; i < buttons.size(); ++i)
            most[i] = std::max(most[i], buttons[i].node->scaleX());
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_NEAR(most[i] / buttons[i].rest, buttons[i].factor, 1e-4) << buttons[i].name;
        EXPECT_FLOAT_EQ(buttons[i].node->scaleX(), buttons[i].rest) << buttons[i].name << " back at rest";
    }
}

// A host's broken clock moves nothing: the game time stays, the shower keeps its water and the
// game plays on with the next good frame.
TEST(FrameClockTest, NaNNegativeAndInfiniteFramesAreDroppedWithALogLine) {
    GameHarness game({640, 960, true, 0});
    game.settings().setBoolForKey("first_character", true);
    game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
    auto bath = game.screen<GamePlayScenebath>();
    game.host("returnFromAD");
    bath->applyShower();
    game.advance(2.3);  // the water runs from 2 s
    const float broken[] = {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float dt : broken) {
        SCOPED_TRACE(dt);
        double before = Sudsy_gameTime();
        game.clearLog();
        Sudsy_frame(dt);
        EXPECT_EQ(Sudsy_gameTime(), before);
        EXPECT_EQ(game.log().size(), 1u) << "one line says the frame's time was dropped";
    }
    EXPECT_GT(ShowerWater(game, bath->shower).pixels().size(), 1000u) << "the water still falls";
    double before = Sudsy_gameTime();
    game.frames(1);
    EXPECT_NEAR(Sudsy_gameTime(), before + 1.0 / 60, 1e-9) << "good frames count again";
    game.advance(6);
    EXPECT_TRUE(bath->towelEnabled) << "the shower ran its course";
}

}  // namespace

// The harness's own promise: a screen a test holds is checked at every use.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <string>

#include "GamePlaySceneDress.h"
#include "GamePlayScenebath.h"
#include "SelectionScene.h"
#include "engine/base/Array.h"

using namespace engine;

namespace {

// What a test that used the screen would be told.
std::string failureOf(const ScreenRef<GamePlayScenebath>& bath) {
    try {
        (void)bath->shampooEnabled;
    } catch (const ScreenGone& gone) {
        return gone.what();
    }
    return "";
}

TEST(GameHarnessTest, AScreenThatLeftFailsTheTestByNameAndOneUnderneathStaysUsable) {
    GameHarness game;
    game.settings().setBoolForKey("first_character", true);
    game.show(GamePlayScenebath::sceneWithArr(Array::createWithCapacity(5002)));
    auto bath = game.screen<GamePlayScenebath>();
    EXPECT_EQ(failureOf(bath), "");

    Director::shared().pushScene(SelectionScene::scene());  // covered: the bath waits underneath
    game.frames(2);
    ASSERT_TRUE(game.runningLayer<SelectionScene>());
    EXPECT_EQ(failureOf(bath), "");
    Director::shared().popScene();
    game.frames(2);

    bath->backButtonTapped();  // replaced: gone once the move is over
    game.advance(0.5);
    EXPECT_EQ(failureOf(bath), "") << "still moving out";
    game.advance(0.7);
    EXPECT_EQ(failureOf(bath), "the GamePlayScenebath screen the test holds is gone; SelectionScene runs");
    try {
        game.screen<GamePlaySceneDress>();
        ADD_FAILURE() << "no dress-up runs";
    } catch (const ScreenGone& gone) {
        EXPECT_STREQ(gone.what(), "expected the screen GamePlaySceneDress, but SelectionScene runs");
    }
}

}  // namespace

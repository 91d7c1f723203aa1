#include "host/window/TouchRouter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingGame.h"

namespace {

// SDL's pointer events as a desktop window gets them, through the real overlay, over a 640x960
// game in a window of 500x350 units drawn at twice that (1000x700 pixels, bars left and right).
class TouchRouterTest : public ::testing::Test {
  protected:
    TouchRouterTest() { overlay.setWindowSize(1000, 700); }

    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A mouse event; `which` SDL_TOUCH_MOUSEID is SDL's copy of a finger.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    void send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            router.handle(e, 500, 350, 1000, 700);
    }

    std::vector<std::string> touches;
    HostOverlay overlay{640, 960, recordingGame(touches), HostOverlay::Services{}, 1};
    TouchRouter router{overlay};
};

TEST_F(TouchRouterTest, AFingerIsOneTouchAndSdlsMouseCopiesOfItAreDropped) {
    // SDL sends each finger event, then its mouse copy in window units.
    send({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 250, 175, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f), mouse(SDL_MOUSEMOTION, 300, 175, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 7, 0.6f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 300, 175, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "move 457 480", "up 457 480"}));
    // A copy that comes on its own (the finger's event was lost) is no touch either.
    touches.clear();
    send({mouse(SDL_MOUSEBUTTONDOWN, 250, 175, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEBUTTONUP, 250, 175, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(touches.empty());
}

TEST_F(TouchRouterTest, OtherFingersAndTheMouseWaitUntilTheTouchEnds) {
    send({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.3f, 0.3f),
          mouse(SDL_MOUSEBUTTONDOWN, 100, 100), finger(SDL_FINGERMOTION, 2, 0.4f, 0.3f),
          mouse(SDL_MOUSEBUTTONUP, 100, 100), finger(SDL_FINGERUP, 2, 0.4f, 0.3f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "up 320 480"}));
    touches.clear();
    // The mouse, in window units, lands on the drawable's pixels; a finger meanwhile is ignored.
    send({mouse(SDL_MOUSEBUTTONDOWN, 250, 175), finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f), mouse(SDL_MOUSEMOTION, 260, 175),
          finger(SDL_FINGERUP, 3, 0.1f, 0.1f), mouse(SDL_MOUSEBUTTONUP, 260, 175)});
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "move 347 480", "up 347 480"}));
}

TEST_F(TouchRouterTest, ATouchTakenAwayIsCancelledAndTheNextFingerIsTheTouch) {
    send({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    router.cancel();  // minimised; the finger's end never comes
    send({finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), finger(SDL_FINGERUP, 2, 0.5f, 0.5f)});
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "cancel", "down 320 480", "up 320 480"}));
}

}  // namespace

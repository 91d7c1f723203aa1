/*
 * Sends pointer events in window coordinates to HostOverlay and checks who receives them: the
 * game, the dialog on top of it, or nobody. The fixture hands the overlay callbacks that record
 * touches and opened pages and that read and write two sound flags. Tests compare the whole list
 * of touches, so an event that leaks through to the game fails them as surely as a missing one.
 */
#include "host/common/HostOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Phase = HostOverlay::Phase;

// The overlay over a 640x960 game in a wide 1000x700 window (bars left and right), with what it
// hands the game and the services recorded.
class HostOverlayTest : public ::testing::Test {
  protected:
    // The frame is scaled by 700 / 960, about 0.729, which makes it some 467 wide and leaves a bar
    // of about 267 on each side.
    HostOverlayTest() { overlay.setWindowSize(1000, 700); }

    HostOverlay::Game game() {
        // Builds one recorder per kind of touch. Adding 0.5 before the cast rounds to the nearest
        // whole number, so small float errors from the letterbox do not change the text.
        auto note = [this](const char* what) {
            return [this, what](float x, float y) {
                touches.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x + 0.5f)) + " " +
                                  std::to_string(static_cast<int>(y + 0.5f)));
            };
        };
        return {note("down"), note("move"), note("up"), [this] { touches.push_back("cancel"); }};
    }
    HostOverlay::Services services() {
        return {[this](const std::string& url) { opened.push_back(url); },
                [this] { return music; },
                [this] { return sounds; },
                [this](bool on) { music = on; },
                [this](bool on) { sounds = on; },
                [] { return std::string("Nothing is collected."); }};
    }

    // A tap at a frame point, through the letterbox.
    void tapFrame(float x, float y) {
        Letterbox::Point w = overlay.letterbox().toWindow({x, y});
        overlay.pointer(Phase::Down, w.x, w.y);
        overlay.pointer(Phase::Up, w.x, w.y);
    }
    void tapButton(const std::string& label) {
        for (const auto& b : overlay.dialog().buttons()) {
            // Leaves the loop with the tap, since the tap may close or change the dialog whose
            // buttons are being walked.
            if (b.label == label) return tapFrame(b.box.x + b.box.width / 2, b.box.y + b.box.height / 2);
        }
        ADD_FAILURE() << "no button " << label;
    }
    std::string answer() const { return std::to_string(overlay.dialog().question()->answer()); }
    // Needs the gate to be up, because answer() reads its question.
    std::string wrongNumber() const {
        for (const auto& b : overlay.dialog().buttons()) {
            if (b.big && b.label != answer()) return b.label;
        }
        return "";
    }

    std::vector<std::string> touches;
    std::vector<std::string> opened;
    bool music = true;
    bool sounds = true;
    // Declared last because its callbacks use the members above: they are built before it and
    // destroyed after it.
    HostOverlay overlay{640, 960, game(), services(), 7};
};

TEST_F(HostOverlayTest, TouchesReachTheGameThroughTheLetterboxAndNotFromTheBars) {
    overlay.pointer(Phase::Down, 500, 350);  // the middle of the window is the middle of the frame
    overlay.pointer(Phase::Move, 980, 350);  // into the right bar: held at the frame's edge
    overlay.pointer(Phase::Up, 980, 350);
    // A press that starts in a bar belongs to nobody, so its release over the frame is not passed
    // on either.
    overlay.pointer(Phase::Down, 100, 350);  // a tap in the left bar
    overlay.pointer(Phase::Up, 500, 350);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "move 640 480", "up 640 480"}));
}

TEST_F(HostOverlayTest, AWrongAnswerOpensNothingAndTheRightOneOpensThePageOnce) {
    const std::string url = "https://example.org/app";
    overlay.openPage(url);
    tapButton(wrongNumber());
    EXPECT_FALSE(overlay.dialog().isOpen());
    EXPECT_TRUE(opened.empty());
    overlay.openPage(url);
    // Escape closes the question without an answer, which must not open the page.
    overlay.escape();
    EXPECT_TRUE(opened.empty());
    overlay.openPage(url);
    tapButton(answer());
    EXPECT_EQ(opened, std::vector<std::string>{url});
    // The list below holds this tap alone, so none of the taps on the dialogs reached the game.
    tapFrame(320, 480);  // the game again, and no second page
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "up 320 480"}));
}

TEST_F(HostOverlayTest, WhileADialogIsUpTheGameGetsNothingAndATouchItHadIsCancelled) {
    overlay.pointer(Phase::Down, 500, 350);
    bool said = false;
    // The game still holds a touch at this point. It gets a single cancel in place of the move and
    // up that follow.
    overlay.askRestart([&](bool yes) { said = yes; });
    overlay.pointer(Phase::Move, 520, 360);
    overlay.pointer(Phase::Up, 520, 360);
    for (float x : {10.f, 300.f, 500.f, 700.f, 990.f}) {  // bars, dim frame, panel
        overlay.pointer(Phase::Down, x, 350);
        overlay.pointer(Phase::Move, x + 5, 340);
        overlay.pointer(Phase::Up, x + 5, 340);
    }
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "cancel"}));
    tapButton("Yes");
    EXPECT_TRUE(said);
    EXPECT_FALSE(overlay.dialog().isOpen());
}

TEST_F(HostOverlayTest, TheCornerButtonOpensTheParentsCornerOnlyPastTheGate) {
    // These are window coordinates, so they go to pointer() directly and not through tapFrame.
    Letterbox::Rect corner = overlay.cornerButton();
    auto tapCorner = [&] {
        overlay.pointer(Phase::Down, corner.x + 5, corner.y + 5);
        overlay.pointer(Phase::Up, corner.x + 5, corner.y + 5);
    };
    tapCorner();
    // An ASSERT, because the next step reads the question, which belongs to the gate.
    ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::Gate);
    tapButton(wrongNumber());
    EXPECT_FALSE(overlay.dialog().isOpen());
    tapCorner();
    tapButton(answer());
    ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::Parents);
    tapButton("Music: on");
    tapButton("Sounds: on");
    EXPECT_FALSE(music);
    EXPECT_FALSE(sounds);
    tapButton("Privacy");
    EXPECT_EQ(overlay.dialog().body(), "Nothing is collected.");
    EXPECT_TRUE(touches.empty());
}

TEST_F(HostOverlayTest, NoticesWaitForTheDialogThatIsUpAndShowOnce) {
    overlay.askRestart([](bool) {});
    overlay.showNotice("Saved.");
    // The same notice twice in a row is shown once: after OK nothing else comes up.
    overlay.showNotice("Saved.");
    EXPECT_EQ(overlay.dialog().kind(), HostDialog::Kind::Restart);
    tapButton("No");
    EXPECT_EQ(overlay.dialog().body(), "Saved.");
    tapButton("OK");
    EXPECT_FALSE(overlay.dialog().isOpen());
}

}  // namespace

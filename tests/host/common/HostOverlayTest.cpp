/*
 * Runs a HostOverlay on invented pointer events and a clock moved by hand, and checks what comes
 * out: touches passed to the game, pages opened, settings changed. A test brings up a dialog,
 * finds its buttons by label and taps them through the letterbox, so the tap takes the same path
 * as a finger on the window. A tap can close or replace the dialog, so buttons are looked up
 * afresh for every tap. After a wrong answer the check stays shut until the clock has moved on by
 * kGateShutSeconds, so a test that needs the keypad again must move it first.
 */
#include "host/common/HostOverlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/RecordingGame.h"

namespace {

using Phase = HostOverlay::Phase;

// The overlay over a 640x960 game in a wide 1000x700 window (bars left and right), with what it
// hands the game and the services recorded.
class HostOverlayTest : public ::testing::Test {
  protected:
    // The frame is scaled by the smaller of 1000/640 and 700/960, about 0.729. It is then about
    // 467 window pixels wide, from x = 267 to x = 733, and fills the height. Window point (500,
    // 350) becomes frame point (320, 480); the window coordinates in the tests rest on this size.
    HostOverlayTest() { overlay.setWindowSize(1000, 700); }

    // The lambdas hold `this` and read the members when they are called, so a test can move clock
    // or look at music between two taps and the overlay works with the present value.
    HostOverlay::Services services() {
        return {[this](const std::string& url) { opened.push_back(url); },
                [this] { return music; },
                [this] { return sounds; },
                [this](bool on) { music = on; },
                [this](bool on) { sounds = on; },
                [] { return std::string("Nothing is collected."); },
                [this] { return clock; }};
    }

    // A tap at a frame point, through the letterbox.
    void tapFrame(float x, float y) {
        Letterbox::Point w = overlay.letterbox().toWindow({x, y});
        overlay.pointer(Phase::Down, w.x, w.y);
        overlay.pointer(Phase::Up, w.x, w.y);
    }
    // Returns from inside the loop: the tap may close or replace the dialog, and with it the list
    // being walked. A missing label fails the test but does not stop it.
    void tapButton(const std::string& label) {
        for (const auto& b : overlay.dialog().buttons()) {
            if (b.label == label) return tapFrame(b.box.x + b.box.width / 2, b.box.y + b.box.height / 2);
        }
        ADD_FAILURE() << "no button " << label;
    }
    std::string answer() const { return std::to_string(overlay.dialog().question()->answer()); }
    // Types `digits` on the grown-up check's keypad, then OK.
    void type(const std::string& digits) {
        for (char c : digits)
            tapButton(std::string(1, c));
        tapButton("OK");
    }
    // Swaps the first two digits, so 42 becomes 24. This relies on an answer of at least two
    // digits whose first two differ; otherwise the result would not be a wrong number.
    std::string wrongNumber() const {
        std::string n = answer();
        std::swap(n[0], n[1]);
        return n;
    }

    std::vector<std::string> touches;
    std::vector<std::string> opened;
    bool music = true;
    bool sounds = true;
    double clock = 100;  // seconds, moved by hand
    // Has to stay the last member. Members are initialised in the order they are declared, and the
    // overlay is built from touches and from services(), whose lambdas reach the members above.
    HostOverlay overlay{640, 960, recordingGame(touches), services(), 7};
};

TEST_F(HostOverlayTest, TouchesReachTheGameThroughTheLetterboxAndNotFromTheBars) {
    overlay.pointer(Phase::Down, 500, 350);  // the middle of the window is the middle of the frame
    overlay.pointer(Phase::Move, 980, 350);  // into the right bar: held at the frame's edge
    overlay.pointer(Phase::Up, 980, 350);
    overlay.pointer(Phase::Down, 100, 350);  // a tap in the left bar
    // This touch began in the bar, so the game heard no Down for it and must not hear the Up
    // either, although the finger lifts over the frame.
    overlay.pointer(Phase::Up, 500, 350);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "move 640 480", "up 640 480"}));
}

TEST_F(HostOverlayTest, AWrongAnswerOpensNothingAndTheRightOneOpensThePageOnce) {
    const std::string url = "https://example.org/app";
    overlay.openPage(url);
    type(wrongNumber());
    EXPECT_EQ(overlay.dialog().kind(), HostDialog::Kind::GateWait);
    tapButton("OK");
    EXPECT_FALSE(overlay.dialog().isOpen());
    EXPECT_TRUE(opened.empty());
    // Without this step the next openPage would bring up the waiting box again, which has no
    // keypad to type on.
    clock += HostOverlay::kGateShutSeconds;
    overlay.openPage(url);
    // Escape does not count as a wrong answer: the clock is not moved after it, yet the next
    // openPage shows the keypad at once.
    overlay.escape();
    EXPECT_TRUE(opened.empty());
    overlay.openPage(url);
    type(answer());
    EXPECT_EQ(opened, std::vector<std::string>{url});
    tapFrame(320, 480);  // the game again, and no second page
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 320 480", "up 320 480"}));
}

// The game has seen a Down when the question opens, so it is owed an end to that touch. It gets
// one cancel, and the Move and Up that follow stay with the overlay.
TEST_F(HostOverlayTest, WhileADialogIsUpTheGameGetsNothingAndATouchItHadIsCancelled) {
    overlay.pointer(Phase::Down, 500, 350);
    bool said = false;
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
    // The corner button's box is in window coordinates, so it goes straight to pointer(); the
    // dialog's buttons are in frame coordinates and need tapFrame.
    Letterbox::Rect corner = overlay.cornerButton();
    auto tapCorner = [&] {
        overlay.pointer(Phase::Down, corner.x + 5, corner.y + 5);
        overlay.pointer(Phase::Up, corner.x + 5, corner.y + 5);
    };
    tapCorner();
    ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::Gate);
    type(wrongNumber());
    tapButton("OK");
    EXPECT_FALSE(overlay.dialog().isOpen());
    clock += HostOverlay::kGateShutSeconds;
    tapCorner();
    type(answer());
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
    // The same text a second time while the first still waits adds nothing: one OK at the end
    // leaves no dialog open.
    overlay.showNotice("Saved.");
    EXPECT_EQ(overlay.dialog().kind(), HostDialog::Kind::Restart);
    tapButton("No");
    EXPECT_EQ(overlay.dialog().body(), "Saved.");
    tapButton("OK");
    EXPECT_FALSE(overlay.dialog().isOpen());
}

TEST_F(HostOverlayTest, AfterAWrongAnswerTheCheckStaysShutForTenSecondsAndSaysSoCalmly) {
    const std::string url = "https://example.org/app";
    overlay.openPage(url);
    type(wrongNumber());
    ASSERT_EQ(overlay.dialog().kind(), HostDialog::Kind::GateWait);
    EXPECT_EQ(overlay.dialog().body(), GateWords::current().wait);
    tapButton("OK");
    const struct {
        double after;
        HostDialog::Kind shows;
    } cases[] = {{0, HostDialog::Kind::GateWait},
                 {5, HostDialog::Kind::GateWait},
                 {9.9, HostDialog::Kind::GateWait},
                 {10, HostDialog::Kind::Gate}};
    double failedAt = clock;
    for (const auto& c : cases) {
        // Set from failedAt, not added up, so the cases stand at 100, 105, 109.9 and 110 on the
        // clock. Ten seconds exactly is already enough, and being shown the waiting box at 5 and
        // 9.9 does not start the wait again.
        clock = failedAt + c.after;
        overlay.openPage(url);
        EXPECT_EQ(overlay.dialog().kind(), c.shows) << c.after << " s after";
        // No keypad while shut: nothing to type the answer on.
        if (c.shows == HostDialog::Kind::GateWait) {
            EXPECT_EQ(overlay.dialog().buttons().size(), 1u);
        }
        if (c.shows == HostDialog::Kind::Gate) type(answer());
        overlay.escape();
    }
    EXPECT_EQ(opened, std::vector<std::string>{url});
    // Each wrong answer shuts it again from its own moment.
    overlay.openPage(url);
    type(wrongNumber());
    overlay.escape();
    // The second failure was at 110, so 119 is still inside its ten seconds. Counted from the
    // first failure at 100, the check would be open by now.
    clock += 9;
    overlay.openPage(url);
    EXPECT_EQ(overlay.dialog().kind(), HostDialog::Kind::GateWait);
}

// A child at the check: random taps through the overlay's touch handling, on the keys only (the
// worst case) and anywhere on the window, each run until the check is gone, ten seconds apart.
TEST_F(HostOverlayTest, RandomTapsPassTheCheckAtMostOnceInAThousand) {
    for (bool keysOnly : {true, false}) {
        SCOPED_TRACE(keysOnly ? "taps on the keys" : "taps anywhere");
        std::mt19937 random(keysOnly ? 11 : 12);
        const int runs = 10000;
        int passes = 0;
        for (int run = 0; run < runs; ++run) {
            // A run may end in a wrong answer, which shuts the check. Without this step the next
            // run would meet the waiting box and try nothing, and the pass count would look better
            // than it is.
            clock += HostOverlay::kGateShutSeconds;
            overlay.openPage("https://example.org/app");
            size_t before = opened.size();
            // Ends as soon as the check is answered, rightly or wrongly, or closed. The limit of
            // 60 taps stops a run that never reaches an end; the escape below then clears what is
            // still up.
            for (int t = 0; t < 60 && overlay.dialog().kind() == HostDialog::Kind::Gate; ++t) {
                const auto& keys = overlay.dialog().buttons();
                if (keysOnly) {
                    const auto& b = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)].box;
                    tapFrame(b.x + b.width / 2, b.y + b.height / 2);
                } else {
                    float x = std::uniform_real_distribution<float>(0, 1000)(random);
                    float y = std::uniform_real_distribution<float>(0, 700)(random);
                    overlay.pointer(Phase::Down, x, y);
                    overlay.pointer(Phase::Up, x, y);
                }
            }
            passes += static_cast<int>(opened.size() - before);
            overlay.escape();
        }
        std::printf("random taps passed %d of %d times\n", passes, runs);
        // At most 10 passes in 10000 runs, for each way of tapping. The seeds are fixed, so a
        // failure can be repeated.
        EXPECT_LE(passes, runs / 1000);
        EXPECT_TRUE(touches.empty());
    }
}

TEST_F(HostOverlayTest, ANoticeLongerThanItsRoomScrollsUnderTheFingerAndStillCloses) {
    // Every text is 2000 window pixels tall in this font: far more than the panel holds.
    overlay.setTextMeasure([](const std::string&, int, float) { return 2000.f; });
    overlay.showPrivacy();
    const HostDialog& d = overlay.dialog();
    float k = overlay.letterbox().scale();
    // The measure answers in window pixels while the dialog works in frame units, hence the
    // division by k: 2000 / 0.729 is about 2743 units of text, less the height of the text area.
    ASSERT_NEAR(d.textOverflow(), 2000 / k - d.textArea().height, 0.5f);
    Letterbox::Point mid = overlay.letterbox().toWindow(
        {d.textArea().x + d.textArea().width / 2, d.textArea().y + d.textArea().height / 2});
    overlay.pointer(Phase::Down, mid.x, mid.y);
    overlay.pointer(Phase::Move, mid.x, mid.y - 100);  // the finger goes up, the text with it
    EXPECT_NEAR(d.textScroll(), 100 / k, 0.01f);
    // A drag of 2000 window pixels is about 2743 frame units, more than the overflow, so the
    // scroll must stop at its end. Lifting the finger after a drag must not close the notice
    // either.
    overlay.pointer(Phase::Move, mid.x, mid.y - 2000);
    overlay.pointer(Phase::Up, mid.x, mid.y - 2000);
    EXPECT_FLOAT_EQ(d.textScroll(), d.textOverflow());
    ASSERT_EQ(d.kind(), HostDialog::Kind::Privacy);
    overlay.pointer(Phase::Down, mid.x, mid.y);
    overlay.pointer(Phase::Move, mid.x, mid.y + 5000);
    overlay.pointer(Phase::Up, mid.x, mid.y + 5000);
    EXPECT_FLOAT_EQ(d.textScroll(), 0);
    tapButton("OK");
    EXPECT_FALSE(d.isOpen());
    EXPECT_TRUE(touches.empty());
}

}  // namespace

/*
 * Drives HostDialog with plain coordinates and no window. A show call puts up one kind of dialog,
 * labelled() finds a button by its text, and a press followed by a release returns the action that
 * was chosen. The question of the gate comes from a seed, so a test can show the same one again
 * and know its answer.
 */
#include "host/common/HostDialog.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Action = HostDialog::Action;

Letterbox::Point centre(const HostDialog::Button& b) {
    return {b.box.x + b.box.width / 2, b.box.y + b.box.height / 2};
}

Action tap(HostDialog& d, Letterbox::Point p) {
    d.press(p);
    return d.release(p);
}

// Null when no button has that label, which lets the tests use the result as a check that a label
// is present.
const HostDialog::Button* labelled(const HostDialog& d, const std::string& label) {
    for (const auto& b : d.buttons()) {
        if (b.label == label) return &b;
    }
    return nullptr;
}

TEST(GrownUpQuestionTest, AsksForOneOfSixDifferentNumbersInWords) {
    const struct {
        int n;
        const char* words;
    } cases[] = {{47, "forty-seven"}, {21, "twenty-one"}, {99, "ninety-nine"}, {63, "sixty-three"}};
    for (const auto& c : cases)
        EXPECT_EQ(GrownUpQuestion::inWords(c.n), c.words);
    std::set<int> answers;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        GrownUpQuestion q(seed);
        // A set drops duplicates, so a size of 6 proves that the six choices all differ.
        std::set<int> distinct(q.choices().begin(), q.choices().end());
        EXPECT_EQ(distinct.size(), 6u);
        EXPECT_TRUE(distinct.count(q.answer()));
        EXPECT_EQ(q.text(), "Tap the number " + GrownUpQuestion::inWords(q.answer()));
        answers.insert(q.answer());
    }
    // Not the same question every time.
    EXPECT_GT(answers.size(), 20u);
}

TEST(HostDialogTest, TheGatePassesOnlyOnTheAskedNumberAndClosesEitherWay) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        HostDialog d(640, 960);
        d.showGate(seed);
        int answer = d.question()->answer();
        for (const auto& wrong : d.buttons()) {
            // Only the big buttons carry numbers; the others and the right answer are passed over.
            if (!wrong.big || wrong.label == std::to_string(answer)) continue;
            // A wrong answer closes the dialog, so it is shown again for each number. The same
            // seed must ask for the same number, or the answer read above would be out of date.
            d.showGate(seed);
            EXPECT_EQ(tap(d, centre(*labelled(d, wrong.label))), Action::GateFailed);
            EXPECT_FALSE(d.isOpen());
        }
        d.showGate(seed);
        EXPECT_EQ(tap(d, centre(*labelled(d, std::to_string(answer)))), Action::GatePassed);
        EXPECT_FALSE(d.isOpen());
    }
}

TEST(HostDialogTest, AButtonActsOnlyWhenReleasedOverTheOneItWasPressedOn) {
    HostDialog d(640, 960);
    d.showRestart();
    const auto& no = *labelled(d, "No");
    const auto& yes = *labelled(d, "Yes");
    // Sliding from No to Yes chooses neither, and the dialog stays open for the next try.
    d.press(centre(no));
    EXPECT_EQ(d.release(centre(yes)), Action::None);
    d.press(std::nullopt);  // a press in a bar
    EXPECT_EQ(d.release(centre(yes)), Action::None);
    EXPECT_EQ(tap(d, {5, 5}), Action::None);  // beside the panel
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(tap(d, centre(*labelled(d, "Yes"))), Action::Yes);
    EXPECT_FALSE(d.isOpen());
}

TEST(HostDialogTest, TheParentsSwitchesShowTheirStateAndStayOpen) {
    HostDialog d(640, 960);
    d.showParents(true, false);
    ASSERT_TRUE(labelled(d, "Music: on"));
    ASSERT_TRUE(labelled(d, "Sounds: off"));
    // The label carries the state, so after the tap the same switch has to be looked up as "Music:
    // off".
    EXPECT_EQ(tap(d, centre(*labelled(d, "Music: on"))), Action::ToggleMusic);
    EXPECT_TRUE(d.isOpen());
    ASSERT_TRUE(labelled(d, "Music: off"));
    EXPECT_FALSE(labelled(d, "Music: off")->lit);
    EXPECT_FALSE(labelled(d, "Sounds: off")->lit);
    EXPECT_EQ(tap(d, centre(*labelled(d, "Sounds: off"))), Action::ToggleSounds);
    ASSERT_TRUE(labelled(d, "Sounds: on"));
    EXPECT_TRUE(labelled(d, "Sounds: on")->lit);
    EXPECT_EQ(tap(d, centre(*labelled(d, "Privacy"))), Action::ShowPrivacy);
}

TEST(HostDialogTest, EveryButtonLiesInsideItsPanelAndInsideTheFrame) {
    for (auto [w, h] : {std::pair{640, 960}, {1080, 1920}, {320, 480}}) {
        HostDialog d(w, h);
        // All five kinds are shown on one dialog object, so each show call must also replace the
        // layout of the one before.
        for (int kind = 0; kind < 5; ++kind) {
            if (kind == 0) d.showRestart();
            if (kind == 1) d.showNotice("Saved");
            if (kind == 2) d.showGate(7);
            if (kind == 3) d.showParents(true, true);
            if (kind == 4) d.showPrivacy("Nothing is collected.");
            const auto& p = d.panel();
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y + p.height, static_cast<float>(h));
            for (const auto& b : d.buttons()) {
                EXPECT_GE(b.box.x, p.x);
                EXPECT_GE(b.box.y, p.y);
                // The 0.01 allows for float rounding when position and size are added.
                EXPECT_LE(b.box.x + b.box.width, p.x + p.width + 0.01f);
                EXPECT_LE(b.box.y + b.box.height, p.y + p.height + 0.01f);
            }
        }
    }
}

}  // namespace

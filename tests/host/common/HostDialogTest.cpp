/*
 * Checks the host's dialogs without drawing them: the number question that guards the grown-ups'
 * part, the actions its buttons return, and the layout at many window and frame sizes. The tests
 * find a button by its label, press and release at its centre, and read the returned action and
 * the dialog's state. Question and dialog are built from a seed, and the same seed gives the same
 * answer, which lets a test work out the right keys beforehand. The chosen language is shared by
 * the whole process, so the labels looked up here count on English being in use.
 */
#include "host/common/HostDialog.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"

namespace {

using Action = HostDialog::Action;

Letterbox::Point centre(const HostDialog::Button& b) {
    return {b.box.x + b.box.width / 2, b.box.y + b.box.height / 2};
}

// The action comes from the release; the press only remembers where the tap began.
Action tap(HostDialog& d, Letterbox::Point p) {
    d.press(p);
    return d.release(p);
}

// Matches the whole label, so a switch that has changed from "Music: on" to "Music: off" is no
// longer found under its old name. Returns null when nothing matches. The pointer leads into the
// dialog's own list, so look the button up again after a tap that changes the dialog.
const HostDialog::Button* labelled(const HostDialog& d, const std::string& label) {
    for (const auto& b : d.buttons()) {
        if (b.label == label) return &b;
    }
    return nullptr;
}

TEST(GrownUpQuestionTest, AsksForAThreeDigitNumberInWordsWithNothingToReadOffOrGuess) {
    std::set<int> asked;
    // Consecutive seeds must spread over the whole list: the set of answers seen has to grow as
    // large as the list itself.
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        GrownUpQuestion q(seed);
        std::string text = q.text();
        EXPECT_EQ(text, "Enter: " + GateWords::number(q.answer()));
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
        asked.insert(q.answer());
    }
    // Every number of the list comes up, not the same few every time.
    EXPECT_EQ(asked.size(), GateWords::numbers().size());
    // The first three have words; 347 is not in the list and comes back as plain digits. A number
    // that was asked without having words would therefore give its answer away, which the digit
    // search above catches.
    const struct {
        int n;
        const char* words;
    } cases[] = {{137, "one hundred thirty-seven"},
                 {271, "two hundred seventy-one"},
                 {978, "nine hundred seventy-eight"},
                 {347, "347"}};
    for (const auto& c : cases)
        EXPECT_EQ(GateWords::number(c.n), c.words);
}

// In every language each number has words of its own, with no digit in them.
TEST(GrownUpQuestionTest, EveryLanguageWritesEveryNumberInItsOwnWords) {
    engine::FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
    for (const std::string& language : engine::Language::available()) {
        engine::Language::use(language);
        std::set<std::string> seen;
        for (const auto& [n, english] : GateWords::numbers()) {
            // Splits the number into hundreds, tens and ones: 271 gives 2, 7 and 1.
            int h = n / 100, t = n / 10 % 10, o = n % 10;
            // The rule for a number added to the list: no zero in the ones, at least 2 in the
            // tens, and three different digits. 137 passes; 215 fails on its tens and 272 on its
            // repeated 2.
            EXPECT_TRUE(o != 0 && t >= 2 && h != t && t != o && h != o) << n;
            std::string words = GateWords::number(n);
            EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos) << language << ": " << words;
            // The list holds the English words, so English would be compared with itself.
            // Elsewhere a match means the translation is absent.
            if (language != "en") {
                EXPECT_NE(words, english) << language << " has no words for " << n;
            }
            // insert reports false for words already seen, so two numbers that read alike in one
            // language fail here.
            EXPECT_TRUE(seen.insert(words).second) << language << ": " << words << " twice";
        }
        GrownUpQuestion q(3);
        EXPECT_NE(q.text().find(GateWords::number(q.answer())), std::string::npos) << language << ": " << q.text();
        // The question must contain the number's words and also be more than them.
        EXPECT_NE(q.text(), GateWords::number(q.answer())) << language << ": the question has its own words";
    }
    // Puts English back, since the language would otherwise stay changed for later tests, which
    // look for labels such as "Back" and "Yes".
    engine::Language::use("en");
}

TEST(GrownUpQuestionTest, PassesOnlyOnTheAskedDigitsThenOk) {
    GrownUpQuestion q(5);
    std::string right = std::to_string(q.answer());
    // Changes just the last digit and keeps it a single digit: 271 becomes 272, while an ending 9
    // becomes 8.
    std::string wrong = right.substr(0, 2) + (right[2] == '9' ? '8' : static_cast<char>(right[2] + 1));
    using S = GrownUpQuestion::State;
    // The rows also fix when the question is decided. The three right digits alone leave it at
    // Typing until the answer key, a fourth digit fails it at once, and after a failure the right
    // answer no longer helps.
    const struct {
        std::string keys;  // digits, and K for the answer key
        S result;
    } cases[] = {{right + "K", S::Passed},
                 {wrong + "K", S::Failed},
                 {right.substr(0, 2) + "K", S::Failed},
                 {"K", S::Failed},
                 {right + "1", S::Failed},
                 {right + "1K", S::Failed},
                 {right, S::Typing},
                 {wrong + "K" + right + "K", S::Failed}};
    for (const auto& c : cases) {
        // A fresh question for each row, with the seed used above so that its answer is the one
        // the keys were made from.
        GrownUpQuestion typed(5);
        for (char k : c.keys)
            k == 'K' ? typed.enter() : typed.digit(k - '0');
        EXPECT_EQ(typed.state(), c.result) << c.keys;
    }
}

// Lays every dialog out for a frame shown at `cssPixel` frame pixels per CSS pixel.
std::vector<HostDialog> everyDialog(int w, int h, float cssPixel) {
    // Six equal copies, one for each kind of dialog opened below. The pixel scale is set on them
    // before any is shown.
    std::vector<HostDialog> all(6, HostDialog(w, h));
    for (auto& d : all)
        d.setCssPixel(cssPixel);
    all[0].showRestart();
    all[1].showNotice("Saved in your Pictures folder.");
    all[2].showGate(7);
    all[3].showParents(true, true);
    all[4].showGateWait();
    // Six hundred letters without a space: a long text that offers no place to break between
    // words.
    all[5].showPrivacy(std::string(600, 'a'));
    return all;
}

TEST(HostDialogTest, TheGateKeypadTypesTheAnswerAndAWrongKeyFailsIt) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        HostDialog d(640, 960);
        d.showGate(seed);
        // Read while the gate is open, because the answer is needed to choose the keys.
        std::string answer = std::to_string(d.question()->answer());
        for (char c : answer)
            EXPECT_EQ(tap(d, centre(*labelled(d, std::string(1, c)))), Action::None);
        EXPECT_EQ(d.entryText(), answer);
        // The right answer passes and closes the dialog in the same release.
        EXPECT_EQ(tap(d, centre(*labelled(d, "OK"))), Action::GatePassed);
        EXPECT_FALSE(d.isOpen());

        // The same seed asks for the same number, so the answer read above still holds. Two of its
        // three digits followed by OK must fail, and that closes the dialog too.
        d.showGate(seed);
        for (char c : answer.substr(0, 2))
            tap(d, centre(*labelled(d, std::string(1, c))));
        EXPECT_EQ(tap(d, centre(*labelled(d, "OK"))), Action::GateFailed);
        EXPECT_FALSE(d.isOpen());
        // Leaving by Back is reported as Close, not as a failed answer.
        d.showGate(seed);
        EXPECT_EQ(tap(d, centre(*labelled(d, "Back"))), Action::Close);
    }
}

TEST(HostDialogTest, AButtonActsOnlyWhenReleasedOverTheOneItWasPressedOn) {
    HostDialog d(640, 960);
    d.showRestart();
    const auto& no = *labelled(d, "No");
    const auto& yes = *labelled(d, "Yes");
    d.press(centre(no));
    EXPECT_EQ(d.release(centre(yes)), Action::None);
    // No point at all stands for a press outside the frame. It must also not leave the earlier
    // press on "No" in force.
    d.press(std::nullopt);  // a press in a bar
    EXPECT_EQ(d.release(centre(yes)), Action::None);
    EXPECT_EQ(tap(d, {5, 5}), Action::None);  // beside the panel
    EXPECT_TRUE(d.isOpen());
    // The taps that did nothing must leave the dialog working: a proper tap still answers and
    // closes it.
    EXPECT_EQ(tap(d, centre(*labelled(d, "Yes"))), Action::Yes);
    EXPECT_FALSE(d.isOpen());
}

TEST(HostDialogTest, TheParentsSwitchesShowTheirStateAndStayOpen) {
    HostDialog d(640, 960);
    // The first argument is the music's state and the second the sounds', as the two labels show.
    d.showParents(true, false);
    ASSERT_TRUE(labelled(d, "Music: on"));
    ASSERT_TRUE(labelled(d, "Sounds: off"));
    // The tap returns the action for the host to carry out, and the dialog changes its own label
    // without being shown again.
    EXPECT_EQ(tap(d, centre(*labelled(d, "Music: on"))), Action::ToggleMusic);
    EXPECT_TRUE(d.isOpen());
    ASSERT_TRUE(labelled(d, "Music: off"));
    // A switch is lit only while it is on, so at this point, with both off, neither is.
    EXPECT_FALSE(labelled(d, "Music: off")->lit);
    EXPECT_FALSE(labelled(d, "Sounds: off")->lit);
    EXPECT_EQ(tap(d, centre(*labelled(d, "Sounds: off"))), Action::ToggleSounds);
    ASSERT_TRUE(labelled(d, "Sounds: on"));
    EXPECT_TRUE(labelled(d, "Sounds: on")->lit);
    EXPECT_EQ(tap(d, centre(*labelled(d, "Privacy"))), Action::ShowPrivacy);
}

TEST(HostDialogTest, EveryButtonLiesInsideItsPanelAndInsideTheFrame) {
    for (auto [w, h] : {std::pair{640, 960}, {1080, 1920}, {320, 480}}) {
        std::vector<HostDialog> all = everyDialog(w, h, 1);
        // Adds a dialog with a short text beside the 600-letter one, so the panel is checked with
        // little and with much to hold.
        all.emplace_back(w, h);
        all.back().showPrivacy("Nothing is collected.");
        for (const HostDialog& d : all) {
            const auto& p = d.panel();
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y + p.height, static_cast<float>(h));
            for (const auto& b : d.buttons()) {
                EXPECT_GE(b.box.x, p.x);
                EXPECT_GE(b.box.y, p.y);
                // The hundredth of a pixel allows for rounding when position and size are added as
                // floats.
                EXPECT_LE(b.box.x + b.box.width, p.x + p.width + 0.01f);
                EXPECT_LE(b.box.y + b.box.height, p.y + p.height + 0.01f);
            }
        }
    }
}

// Windows as people have them: the window's drawable pixels, the display's pixels per CSS pixel
// and the game's frame. In the browser the canvas is the frame, 2:3 in the page's middle.
TEST(HostDialogTest, ButtonsAndTextKeepToAFingerAndAReadableSizeOnEveryDisplay) {
    // Window size divided by density gives the room in CSS pixels. The tightest rows are the two
    // sideways phones: 780 / 3 and 1170 / 4.5 both leave 260 across. The row with 1171 / 390 has a
    // density that is not a whole number, so sizes that just meet a limit are tried with rounding
    // as well.
    const struct {
        const char* what;
        int windowW, windowH;
        float density;
        int frameW, frameH;
    } cases[] = {
        {"desktop 640x960", 640, 960, 1, 640, 960},
        {"desktop wide window", 1000, 700, 1, 640, 960},
        {"desktop 1080x1920 fitted to the screen", 541, 962, 1, 1080, 1920},
        {"desktop at 192 dpi", 1280, 1920, 2, 640, 960},
        {"desktop small window", 320, 480, 1, 640, 960},
        {"phone 390x844 at 3x", 1170, 1755, 3, 1170, 1755},
        {"phone 390x844 at 3x as the page rounds its canvas", 1171, 1756, 1171 / 390.f, 1171, 1756},
        {"phone 390x844 at 3x, held sideways", 780, 1170, 3, 780, 1170},
        {"phone turned sideways after the start", 1170, 1755, 4.5f, 1170, 1755},
        {"phone 360x640 at 2x", 720, 1080, 2, 720, 1080},
        {"tablet 768x1024 at 2x", 1366, 2048, 2, 1366, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For a 640x960 frame in a 320x480 window the scale is 0.5. At density 1 a button 100
        // frame pixels high then counts as 50 CSS pixels, and it is the 50 that has to meet the
        // minimum.
        Letterbox box(c.frameW, c.frameH, c.windowW, c.windowH);
        // Frame pixels in CSS pixels.
        auto css = [&](float frame) { return frame * box.scale() / c.density; };
        // The corner button is placed in window pixels, not in the frame, so its size is divided
        // by the density alone.
        Letterbox::Rect corner = HostDialog::cornerButton(c.windowW, c.windowH, c.density);
        EXPECT_GE(corner.width / c.density, HostDialog::kMinTouch);
        EXPECT_GE(corner.height / c.density, HostDialog::kMinTouch);
        EXPECT_LE(corner.x + corner.width, static_cast<float>(c.windowW));
        EXPECT_GE(corner.y, 0);
        // The inverse of the conversion above: at scale 0.5 and density 1 the dialog is told that
        // one CSS pixel takes 2 frame pixels, and enlarges its text and buttons to suit.
        for (const HostDialog& d : everyDialog(c.frameW, c.frameH, c.density / box.scale())) {
            SCOPED_TRACE(d.title());
            EXPECT_GE(css(d.titleSize()), HostDialog::kMinText);
            EXPECT_GE(css(d.bodySize()), HostDialog::kMinText);
            // Room for a few lines; what does not fit scrolls.
            if (d.kind() == HostDialog::Kind::Parents || d.kind() == HostDialog::Kind::Gate) {
                // Room made for its text: the language's line, the question.
                EXPECT_EQ(d.textOverflow(), 0);
                EXPECT_GE(d.textArea().height, d.bodySize());
            } else if (!d.body().empty()) {
                EXPECT_GE(d.textArea().height, 2 * d.bodySize());
            }
            const auto& p = d.panel();
            EXPECT_LE(p.y + p.height, static_cast<float>(c.frameH));
            EXPECT_GE(p.y, 0);
            for (const auto& b : d.buttons()) {
                SCOPED_TRACE(b.label);
                EXPECT_GE(css(b.box.height), HostDialog::kMinTouch);
                EXPECT_GE(css(b.box.width), HostDialog::kMinTouch);
                EXPECT_GE(css(b.textSize), HostDialog::kMinText);
                EXPECT_LE(b.box.y + b.box.height, p.y + p.height + 0.01f);
                EXPECT_GE(b.box.y, d.textArea().y);
            }
            // The gate stacks three parts that must not overlap: the question, then the typed
            // digits, then the keypad, whose first button marks its top.
            if (d.kind() == HostDialog::Kind::Gate) {
                EXPECT_GE(d.entry().y, d.textArea().y + d.textArea().height);
                EXPECT_LE(d.entry().y + d.entry().height, d.buttons().front().box.y);
            }
        }
    }
}

}  // namespace

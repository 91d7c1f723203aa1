#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/common/GrownUpQuestion.h"
#include "host/common/Letterbox.h"

// The host's own dialogs, drawn over the game inside its window: the restart question, the save
// notice, the grown-up check, the parents' corner and the privacy notice. This is the state,
// layout and hit testing only (no drawing), in the game frame's pixels (origin top-left), so
// every host that draws them shares it. While one is open the game gets no input.
class HostDialog {
  public:
    enum class Kind { None, Restart, Notice, Gate, GateWait, Parents, Privacy };
    // GateDigit and GateEnter are the check's keys; release() answers them with None while the
    // check waits for more, then GatePassed or GateFailed.
    enum class Action {
        None,
        Yes,
        No,
        Close,
        GateDigit,
        GateEnter,
        GatePassed,
        GateFailed,
        ToggleMusic,
        ToggleSounds,
        ShowPrivacy
    };
    struct Button {
        std::string label;
        Letterbox::Rect box;
        Action action = Action::None;
        bool big = false;    // a key of the grown-up check: drawn in large type
        bool lit = false;    // a switch that is on: drawn in the "yes" colour
        int digit = -1;      // the digit of a GateDigit key
        float textSize = 0;  // the label's type size, frame pixels
    };
    // The smallest a finger can hit, and the smallest text a grown-up reads at arm's length, in
    // CSS pixels (1/96 inch on a desktop, a dp on a phone).
    static constexpr float kMinTouch = 48;
    static constexpr float kMinText = 16;

    // The frame's size in pixels; the layout scales with it.
    HostDialog(int frameWidth, int frameHeight);
    // How many frame pixels one CSS pixel takes where the frame is shown now (the display's
    // density over the letterbox's scale); buttons and text keep to their smallest size in those.
    // An open dialog is laid out again.
    void setCssPixel(float framePixels);
    // How tall `text` wraps at type `size` in `width` (all frame pixels), as the drawing side's
    // font sets it; without one the layout guesses from the letters' count.
    // A single line's width at type `size` (frame pixels) lets a title or a label too wide for
    // its room be set smaller, down to the smallest a grown-up reads.
    using Measure = std::function<float(const std::string& text, float size, float width)>;
    using LineWidth = std::function<float(const std::string& text, float size)>;
    void setMeasure(Measure measure, LineWidth lineWidth = nullptr) {
        measure_ = std::move(measure);
        lineWidth_ = std::move(lineWidth);
    }
    // The pixel size text of `frameSize` frame pixels is set in, shown `scale` window pixels per
    // frame pixel: rounded up, so it keeps to its smallest size.
    static int pixelSize(float frameSize, float scale);

    void showRestart();
    // A short message with an OK button (the save notice).
    void showNotice(const std::string& text);
    // The grown-up check; what it guards is the host's to remember.
    void showGate(uint32_t seed);
    // The calm line after a wrong answer, while the check stays shut.
    void showGateWait();
    void showParents(bool musicOn, bool soundsOn);
    void showPrivacy(const std::string& text);
    void close();

    Kind kind() const { return kind_; }
    bool isOpen() const { return kind_ != Kind::None; }
    const std::string& title() const { return title_; }
    // The title's centre line and the type sizes, in frame pixels.
    float titleCentre() const { return titleCentre_; }
    float titleSize() const { return titleSize_; }
    float bodySize() const { return bodySize_; }
    // The grown-up check's entry field, and the digits typed in it.
    const Letterbox::Rect& entry() const { return entry_; }
    std::string entryText() const { return question_ ? question_->typed() : ""; }
    // The body text; the drawing side wraps it into the panel's text area.
    const std::string& body() const { return body_; }
    const Letterbox::Rect& panel() const { return panel_; }
    const Letterbox::Rect& textArea() const { return textArea_; }
    // Text taller than its area (a long notice on a small screen) scrolls: how far it is
    // scrolled, and how far it can be, frame pixels.
    float textScroll() const { return textScroll_; }
    float textOverflow() const { return textOverflow_; }
    // Scrolls the text `by` frame pixels (up is positive), within its length.
    void scrollText(float by);
    const std::vector<Button>& buttons() const { return buttons_; }
    // The button under the finger since press(), for drawing it pressed; -1 for none.
    int pressed() const { return pressed_; }
    // The question of the open grown-up check.
    const std::optional<GrownUpQuestion>& question() const { return question_; }
    // The words of the grown-up check (English until a language brings its own).
    GateWords gateWords() const { return GateWords::current(); }

    // A press and a release at frame points (empty: in a bar). A button acts when it is released
    // over the one it was pressed on; the action is returned and the dialog closes itself for
    // every action but the toggles (whose labels it updates).
    void press(std::optional<Letterbox::Point> at);
    Action release(std::optional<Letterbox::Point> at);

    // The grown-ups' button in the window's top-right corner, in window pixels, for a display of
    // `density` window pixels per CSS pixel.
    static Letterbox::Rect cornerButton(int windowWidth, int windowHeight, float density = 1);
    static bool contains(const Letterbox::Rect& r, Letterbox::Point p);

  private:
    void open(Kind kind, const std::string& title, const std::string& body);
    // Places the open dialog's panel, text and buttons for the frame and the CSS pixel of now.
    void layout();
    // The panel, `height` tall (capped to the frame), and its title; returns the text's top.
    float placePanel(float height);
    // A row of buttons across the panel.
    void addRow(std::vector<std::pair<std::string, Action>> row, float top);
    void layoutGate();
    // The height of a button row and of the gap between rows, frame pixels.
    float rowHeight() const;
    float gap() const;
    float pad() const;
    void setToggleLabels();
    float textHeight(float width) const;
    int buttonAt(std::optional<Letterbox::Point> at) const;

    float width_;
    float height_;
    float css_ = 1;
    Kind kind_ = Kind::None;
    std::string title_;
    std::string body_;
    Letterbox::Rect panel_;
    Letterbox::Rect textArea_;
    Letterbox::Rect entry_;
    float titleCentre_ = 0;
    float titleSize_ = 0;
    float bodySize_ = 0;
    float textScroll_ = 0;
    float textOverflow_ = 0;
    // Sets `size` smaller until `text` fits `room` on one line, or reaches the smallest size.
    float fitted(const std::string& text, float size, float room) const;
    float panelWidth() const;
    // A button's label size: its share of the button's height, fitted to its width.
    float labelSize(const Button& b) const;
    Measure measure_;
    LineWidth lineWidth_;
    std::vector<Button> buttons_;
    int pressed_ = -1;
    std::optional<GrownUpQuestion> question_;
    bool musicOn_ = true;
    bool soundsOn_ = true;
};

#pragma once

#include <cstdint>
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
    enum class Kind { None, Restart, Notice, Gate, Parents, Privacy };
    enum class Action { None, Yes, No, Close, GatePassed, GateFailed, ToggleMusic, ToggleSounds, ShowPrivacy };
    struct Button {
        std::string label;
        Letterbox::Rect box;
        Action action = Action::None;
        bool big = false;  // a number of the grown-up check: drawn in large type
        bool lit = false;  // a switch that is on: drawn in the "yes" colour
    };

    // The frame's size in pixels; the layout scales with it.
    HostDialog(int frameWidth, int frameHeight);

    void showRestart();
    // A short message with an OK button (the save notice).
    void showNotice(const std::string& text);
    // The grown-up check; what it guards is the host's to remember.
    void showGate(uint32_t seed);
    void showParents(bool musicOn, bool soundsOn);
    void showPrivacy(const std::string& text);
    void close();

    Kind kind() const { return kind_; }
    bool isOpen() const { return kind_ != Kind::None; }
    const std::string& title() const { return title_; }
    // The body text; the drawing side wraps it into the panel's text area.
    const std::string& body() const { return body_; }
    const Letterbox::Rect& panel() const { return panel_; }
    const Letterbox::Rect& textArea() const { return textArea_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    // The button under the finger since press(), for drawing it pressed; -1 for none.
    int pressed() const { return pressed_; }
    // The question of the open grown-up check.
    const std::optional<GrownUpQuestion>& question() const { return question_; }

    // A press and a release at frame points (empty: in a bar). A button acts when it is released
    // over the one it was pressed on; the action is returned and the dialog closes itself for
    // every action but the toggles (whose labels it updates).
    void press(std::optional<Letterbox::Point> at);
    Action release(std::optional<Letterbox::Point> at);

    // The small grown-ups' button in the window's top-right corner, in window pixels.
    static Letterbox::Rect cornerButton(int windowWidth, int windowHeight);
    static bool contains(const Letterbox::Rect& r, Letterbox::Point p);

  private:
    void open(Kind kind, const std::string& title, const std::string& body, float panelHeight);
    // A row of buttons across the panel's foot.
    void addRow(std::vector<std::pair<std::string, Action>> row, float top);
    void setToggleLabels();
    int buttonAt(std::optional<Letterbox::Point> at) const;

    float width_;
    float height_;
    Kind kind_ = Kind::None;
    std::string title_;
    std::string body_;
    Letterbox::Rect panel_;
    Letterbox::Rect textArea_;
    std::vector<Button> buttons_;
    int pressed_ = -1;
    std::optional<GrownUpQuestion> question_;
    bool musicOn_ = true;
    bool soundsOn_ = true;
};

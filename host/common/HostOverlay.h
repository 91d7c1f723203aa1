#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "host/common/HostDialog.h"
#include "host/common/Letterbox.h"

// What a windowed host puts over the game: its dialogs, the grown-up check in front of links and
// the parents' corner, the small corner button that opens it, and who gets each touch. A touch
// belongs to what it began on (the game, a dialog, the corner button, or a bar, which is nobody),
// and while a dialog is up the game gets nothing. Plain C++, for every host with a window (the
// desktop, the browser page), and testable without one.
class HostOverlay {
  public:
    enum class Phase { Down, Move, Up };
    // The game's side: touches in frame pixels, origin top-left.
    struct Game {
        std::function<void(float x, float y)> down, move, up;
        std::function<void()> cancel;
    };
    // What the dialogs act on.
    struct Services {
        std::function<void(const std::string& url)> openPage;  // after the grown-up check only
        std::function<bool()> musicOn, soundsOn;
        std::function<void(bool on)> setMusicOn, setSoundsOn;
        std::function<std::string()> privacyText;
        // Seconds on a steady clock, for how long a wrong answer keeps the grown-up check shut.
        std::function<double()> now;
    };
    // How long the grown-up check stays shut after a wrong answer.
    static constexpr double kGateShutSeconds = 10;

    // The game's frame size, fixed for the run; `seed` picks the grown-up questions.
    HostOverlay(int frameWidth, int frameHeight, Game game, Services services, uint32_t seed);

    // The window's drawable size in pixels and its density in pixels per CSS pixel (a dp); the
    // letterbox, the corner button and the dialogs' smallest sizes follow them.
    void setWindowSize(int width, int height, float density = 1);
    float density() const { return density_; }
    const Letterbox& letterbox() const { return box_; }
    const HostDialog& dialog() const { return dialog_; }
    // The grown-ups' button in window pixels, and whether a finger is on it.
    Letterbox::Rect cornerButton() const { return HostDialog::cornerButton(windowWidth_, windowHeight_, density_); }
    bool cornerPressed() const { return owner_ == Owner::Corner; }

    // How tall text wraps in the window's font: `text` at `pixelSize`, `pixelWidth` wide, in
    // window pixels; and how wide one line of it is. The dialogs take their text's room from them.
    void setTextMeasure(std::function<float(const std::string& text, int pixelSize, float pixelWidth)> measure,
                        std::function<float(const std::string& text, int pixelSize)> lineWidth = nullptr);

    // The touch (mouse or one finger) at window pixels. A finger dragged on a dialog's text that
    // is longer than its room scrolls it.
    void pointer(Phase phase, float x, float y);
    // The system took the touch away (the window was minimised): the game drops what it had, and
    // the rest of that touch goes nowhere.
    void cancelTouch();
    // Escape: closes the open dialog as its way out does (a no, a back).
    void escape();

    // The restart question; `answered` runs once, with the answer, when a button is tapped.
    void askRestart(std::function<void(bool yes)> answered);
    // A page for a grown-up: opened after the grown-up check is passed.
    void openPage(const std::string& url);
    // A short message with an OK button, after the dialog that is up, if any; the same text twice
    // in a row shows once.
    void showNotice(const std::string& text);
    void showPrivacy();

  private:
    enum class Owner { None, Game, Dialog, Corner, Nobody };
    void act(HostDialog::Action action);
    void openGate(std::function<void()> passed);
    // A dialog opens: a touch the game had is taken away from it.
    void takeTouchFromGame();
    void showNextNotice();

    int frameWidth_;
    int frameHeight_;
    Game game_;
    Services services_;
    std::mt19937 random_;
    int windowWidth_;
    int windowHeight_;
    float density_ = 1;
    // Until when (Services::now) the grown-up check stays shut.
    double gateShutUntil_ = -1;
    Letterbox box_;
    HostDialog dialog_;
    Owner owner_ = Owner::None;
    // The dialog's text follows the finger, from this window height.
    bool scrolling_ = false;
    float scrollFrom_ = 0;
    std::function<void(bool)> restartAnswer_;
    std::function<void()> gatePassed_;
    std::vector<std::string> notices_;
};

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/common/HostOptions.h"
#include "host/common/HostOverlay.h"
#include "host/common/HostPolicy.h"
#include "host/common/HostUi.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/Fullscreen.h"
#include "host/window/DialogPainter.h"
#include "host/window/TouchRouter.h"

struct SDL_Window;

// The game in a desktop window. The game draws a frame of one size for its whole run; the window
// may take any shape (resized, fullscreen on F11 or Alt+Enter) and shows that frame scaled with
// its aspect kept. The mouse or one finger is the touch, mapped back through the same fit.
// Dialogs, the grown-up check and the parents' corner are drawn by the host in the window; while
// one is up the game gets no input.
class DesktopHost : public HostUi {
  public:
    explicit DesktopHost(const HostOptions& options);
    ~DesktopHost() override;

    // Runs until the window is closed, Ctrl+Q or SIGTERM; returns the exit status.
    int run();

    void askRestart(std::function<void(bool yes)> answered) override;
    void openPage(const std::string& url) override;

  private:
    bool openWindow();
    bool makeContexts();
    void handleEvents(bool& quit);
    void handleKey(const struct SDL_KeyboardEvent& key, bool& quit);
    // The game's message box: the save notice, told where the photo went.
    void showNotice(const std::string& gameText);
    // Shows the game's last frame and the dialogs in the window; returns the seconds the swap took.
    double draw();
    // Sleeps what is left of a 60 Hz frame begun at `start` unless the swap waited for the screen.
    void pace(double start, double swapSeconds);
    // Drawable pixels per CSS pixel on the window's display.
    float density() const;

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    void* gameContext_ = nullptr;
    void* hostContext_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::unique_ptr<HostPolicy> policy_;
    Desktop desktop_;
    Fullscreen fullscreen_;
    std::unique_ptr<DialogPainter> painter_;
    std::unique_ptr<HostOverlay> overlay_;
    std::unique_ptr<TouchRouter> router_;
    bool minimised_ = false;
    // The window needs drawing again although the game drew no new frame (an event, a dialog).
    bool windowStale_ = true;
    double nextFrame_ = 0;  // when the next unpaced frame may start (seconds)
    std::string screen_;
    std::string corner_;
};

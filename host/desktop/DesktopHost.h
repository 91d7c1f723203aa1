#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "host/common/HostDialog.h"
#include "host/common/HostOptions.h"
#include "host/common/HostPolicy.h"
#include "host/common/HostUi.h"
#include "host/common/Letterbox.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DialogPainter.h"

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
    enum class Phase { Down, Move, Up };
    bool openWindow();
    bool makeContexts();
    void handleEvents(bool& quit);
    void handleKey(const struct SDL_KeyboardEvent& key, bool& quit);
    // A pointer event at drawable pixels of the window.
    void pointer(Phase phase, float x, float y);
    void dialogAction(HostDialog::Action action);
    void showNotice(const std::string& text);
    void openGate(std::function<void()> passed);
    void cancelGameTouch();
    void draw();
    Letterbox letterbox() const;
    // Window coordinates (as SDL reports the mouse) to drawable pixels.
    void toDrawable(float& x, float& y) const;

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    void* gameContext_ = nullptr;
    void* hostContext_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::unique_ptr<HostPolicy> policy_;
    Desktop desktop_;
    std::unique_ptr<DialogPainter> painter_;
    HostDialog dialog_;
    std::deque<std::string> notices_;
    std::function<void(bool)> restartAnswer_;
    std::function<void()> gatePassed_;
    size_t photosNoticed_ = 0;
    // The touch in progress: where it began decides who gets it.
    enum class Owner { None, Game, Dialog, Corner, Nobody } owner_ = Owner::None;
    long long fingerId_ = -1;
    bool minimised_ = false;
    std::string screen_;
};

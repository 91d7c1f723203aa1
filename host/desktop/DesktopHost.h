#pragma once

#include <memory>
#include <string>

#include "host/common/HostOptions.h"
#include "host/common/HostPolicy.h"
#include "host/common/HostUi.h"
#include "host/desktop/Desktop.h"

struct SDL_Window;

// The game in a desktop window: the mouse is the finger, minimising the window sends the game
// to the background, and pages open in the browser after a grown-up check typed on the keyboard.
class DesktopHost : public HostUi {
  public:
    explicit DesktopHost(const HostOptions& options);
    ~DesktopHost() override;

    // Runs until the window is closed; returns the exit status.
    int run();

    bool confirmRestart() override;
    void openPage(const std::string& url) override;

  private:
    bool openWindow();
    void handleEvents(bool& quit);
    void handleKey(int key);
    void updateTitle();
    void mouse(int phase, int x, int y);
    void startGrownUpCheck(const std::string& url);

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    std::unique_ptr<HostPolicy> policy_;
    Desktop desktop_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    // The grown-up check: a sum a small child cannot do, answered on the keyboard.
    std::string pendingUrl_;
    std::string typed_;
    int answer_ = 0;
    std::string question_;
};

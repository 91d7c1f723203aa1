#pragma once

#include <sys/stat.h>
#include <functional>
#include <memory>
#include <string>

#include "host/common/HostOptions.h"
#include "host/common/HostOverlay.h"
#include "host/common/HostPolicy.h"
#include "host/common/HostUi.h"
#include "host/web/HeldTouches.h"
#include "host/window/DialogPainter.h"
#include "host/window/TouchRouter.h"

struct SDL_Window;

// The game in a browser page: SDL2 makes the WebGL 1 context on the page's canvas and turns
// touches, the mouse and the page being hidden into events; the browser drives the frames
// (requestAnimationFrame). The first finger is the game's touch, other fingers are ignored.
// As on the desktop, the game draws into a frame of its own and the host draws it into the canvas
// with the host's dialogs, the grown-up check and the parents' corner over it (HostOverlay,
// DialogPainter); while one is up the game gets no touch. Settings live in the browser's storage (IndexedDB), written
// back whenever the game flushes them.
class WebHost : public HostUi {
  public:
    static WebHost& shared();

    // Reads the stored files in, then starts the game (storageReady()). Returns at once.
    void start();
    // The stored files are in place: opens the canvas and starts the game and its frames.
    void storageReady();
    // The overlay's open dialog (kind, title, body, buttons in canvas pixels) and the corner
    // button, as JSON.
    std::string dialogJson() const;
    // Handles `json` as a message from the game (WebHost_asIfFromGame, for the page's test).
    void asIfFromGame(const std::string& json);

    void askRestart(std::function<void(bool yes)> answered) override;
    void openPage(const std::string& url) override;

  private:
    WebHost() = default;
    static void tick(void* self);
    void frame();
    void handleEvents();
    double hostTime() const;
    void watchSettings();
    void draw();
    // Tells the page what the overlay shows when that changes, for a person debugging and the test.
    void recordDialog();
    void offerNewPhotos();
    // The game is away (in the background) while the page is hidden or the device is sideways.
    void setAway(bool pageHidden, bool sideways);

    HostOptions options_;
    std::unique_ptr<HostPolicy> policy_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double lastTick_ = 0;
    bool fixedStep_ = false;
    bool hidden_ = false;  // the game is in the background
    bool pageHidden_ = false;
    bool sideways_ = false;
    bool firstFrame_ = true;
    // The canvas needs drawing again although the game drew no new frame (an event, a dialog).
    bool canvasStale_ = true;
    std::unique_ptr<DialogPainter> painter_;
    std::unique_ptr<HostOverlay> overlay_;
    std::string shownDialog_;
    std::unique_ptr<TouchRouter> router_;
    // The settings file as last written back to storage.
    struct stat settings_ {};
    size_t photosOffered_ = 0;
    HeldTouches held_;
};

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

    void askRestart(std::function<void(bool yes)> answered) override;
    void openPage(const std::string& url) override;

  private:
    WebHost() = default;
    static void tick(void* self);
    void frame();
    void handleEvents();
    void finger(int phase, long long id, float x, float y);
    void mouse(int phase, int x, int y);
    // The game's touch, kept back while the pictures of the later screens are still coming.
    void pointer(HostOverlay::Phase phase, float x, float y);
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
    std::unique_ptr<DialogPainter> painter_;
    std::unique_ptr<HostOverlay> overlay_;
    std::string shownDialog_;
    // The game's touch: the mouse, or the first finger of a touch (its id).
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    // The settings file as last written back to storage.
    struct stat settings_ {};
    size_t photosOffered_ = 0;
    HeldTouches held_;
};

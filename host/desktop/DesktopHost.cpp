#include "host/desktop/DesktopHost.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "host/window/WindowOverlay.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {
const char* kTitle = "Sudsy";
// Room for the window's title bar and frame.
constexpr int kDecoration = 60;

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Opens the sound device now. With no sound card libasound writes a screenful of its own to
// stderr; the engine's one line says all a player needs ("cannot open an audio device").
void openAudioQuietly() {
    std::vector<std::string> lines;
    Log::Sink old = Log::setSink([&](const std::string& l) { lines.push_back(l); });
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    AudioEngine::shared().backend();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    Log::setSink(old);
    for (const std::string& l : lines)
        Log::print("%s", l.c_str());
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options)
    : options_(options), frameWidth_(options.width), frameHeight_(options.height) {}

DesktopHost::~DesktopHost() {
    if (gameContext_) SDL_GL_MakeCurrent(window_, gameContext_);
    Sudsy_shutdown();
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    MessageBox::setHandler(nullptr);
    if (hostContext_) {
        SDL_GL_MakeCurrent(window_, hostContext_);
        painter_.reset();
        SDL_GL_DeleteContext(hostContext_);
    }
    if (gameContext_) SDL_GL_DeleteContext(gameContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopHost::openWindow() {
    // Plain GLX refuses an ES profile on Mesa; EGL gives one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !(asked && *asked)) {
        std::fprintf(stderr,
                     "sudsy: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set). "
                     "To play without a window use --headless.\n");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "sudsy: cannot open the display (%s). Is DISPLAY or WAYLAND_DISPLAY set? "
                     "To play without a window use --headless.\n",
                     SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that show nothing; a player would see no game.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        std::fprintf(stderr,
                     "sudsy: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set). "
                     "To play without a window use --headless.\n");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The game's frame keeps the asked size; the window starts at that size made to fit the
    // screen, aspect kept.
    int w = frameWidth_, h = frameHeight_;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > kDecoration) {
        double fit =
            std::min({1.0, static_cast<double>(usable.w) / w, static_cast<double>(usable.h - kDecoration) / h});
        w = std::max(64, static_cast<int>(w * fit));
        h = std::max(64, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::fprintf(stderr, "sudsy: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 160);
    std::string icon = FileUtils::fullPathForResource("host/icon/sudsy-128.png");
    if (SDL_Surface* s = IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    Sudsy_prefetchFirstScreen(frameWidth_, frameHeight_);
    return makeContexts();
}

bool DesktopHost::makeContexts() {
    // Two contexts sharing their objects: the game's keeps its own GL state from frame to frame,
    // the host's draws the game's frame texture and the dialogs into the window.
    gameContext_ = SDL_GL_CreateContext(window_);
    if (!gameContext_) {
        std::fprintf(stderr, "sudsy: no OpenGL ES 2 context (tried EGL through SDL's %s driver): %s\n",
                     SDL_GetCurrentVideoDriver(), SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    hostContext_ = SDL_GL_CreateContext(window_);
    if (!hostContext_) {
        std::fprintf(stderr, "sudsy: no second OpenGL ES 2 context sharing the first: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    painter_ = std::make_unique<DialogPainter>();
    std::string font = FileUtils::fullPathForResource("host/dialog-font.ttf");
    if (!painter_->init(font)) {
        std::fprintf(stderr, "sudsy: the window cannot draw with this OpenGL ES context\n");
        return false;
    }
    return SDL_GL_MakeCurrent(window_, gameContext_) == 0;
}

void DesktopHost::toDrawable(float& x, float& y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    x = x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    y = y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
}

int DesktopHost::run() {
    Log::setDebugShown(options_.verbose);
    if (!options_.resources.empty()) {
        FileUtils::setResourceRoot(FileUtils::absoluteDirectory(options_.resources));
        FileUtils::setHdResourceRoot("");
    }
    if (!options_.writableDir.empty()) FileUtils::setWritablePath(FileUtils::absoluteDirectory(options_.writableDir));
    if (!openWindow()) return 1;
    overlay_ =
        WindowOverlay::make(frameWidth_, frameHeight_, [this](const std::string& url) { desktop_.openWebPage(url); });
    MessageBox::setHandler([this](const std::string& text, const std::string&) { showNotice(text); });
    policy_ = std::make_unique<HostPolicy>(options_, *this, Desktop::picturesDir() + "Sudsy/");
    Sudsy_onLoad(this);
    Sudsy_setHostReceive(
        [](const char* json, void* self) {
            auto* host = static_cast<DesktopHost*>(self);
            host->policy_->onMessage(json, static_cast<double>(SDL_GetTicks64()) / 1000.0);
        },
        this);
    if (options_.musicOn) Sudsy_setMusicOn(*options_.musicOn);
    if (options_.soundsOn) Sudsy_setSoundsOn(*options_.soundsOn);
    openAudioQuietly();
    Sudsy_setOffscreenFrame(1);
    Sudsy_surfaceCreated(frameWidth_, frameHeight_);

    double last = seconds();
    bool quit = false;
    while (!quit) {
        SDL_GL_MakeCurrent(window_, gameContext_);
        handleEvents(quit);
        double now = seconds();
        double dt = now - last;
        last = now;
        policy_->update(static_cast<double>(SDL_GetTicks64()) / 1000.0);
        desktop_.reap();
        if (minimised_) {
            SDL_Delay(50);
            continue;
        }
        // A long stall (a debugger, a busy machine) must not jump the game forward.
        Sudsy_frame(static_cast<float>(std::min(dt, 0.1)));
        // Where the player is, for whoever watches with --verbose (and the window test).
        if (screen_ != Sudsy_runningScreen()) {
            screen_ = Sudsy_runningScreen();
            Log::debug("[host] screen %s", screen_.c_str());
        }
        // A frame with nothing new leaves the window as it is: the last picture stays shown.
        double swap = 0;
        if (Sudsy_frameDrawn() || windowStale_ || overlay_->dialog().isOpen()) {
            windowStale_ = false;
            swap = draw();
        }
        pace(now, swap);
    }
    return 0;
}

void DesktopHost::pace(double start, double swapSeconds) {
    constexpr double kPeriod = 1.0 / 60;
    // A swap that waited for the screen's refresh has paced this frame already.
    if (swapSeconds > kPeriod / 4) {
        nextFrame_ = seconds();
        return;
    }
    nextFrame_ = std::max(nextFrame_ + kPeriod, start);
    double rest = nextFrame_ - seconds();
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

double DesktopHost::draw() {
    // The host's context reads the frame only once the game's drawing has reached GL.
    glFlush();
    unsigned texture = Sudsy_frameTexture();
    SDL_GL_MakeCurrent(window_, hostContext_);
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    overlay_->setWindowSize(dw, dh);
    painter_->drawWindow(dw, dh, texture, *overlay_);
    double before = seconds();
    SDL_GL_SwapWindow(window_);
    double swap = seconds() - before;
    SDL_GL_MakeCurrent(window_, gameContext_);
    return swap;
}

void DesktopHost::showNotice(const std::string& gameText) {
    windowStale_ = true;
    // The game says the photo went to the gallery; the host knows where, or that it did not.
    overlay_->showNotice(policy_ ? policy_->photoNotice(gameText) : gameText);
}

void DesktopHost::askRestart(std::function<void(bool yes)> answered) {
    windowStale_ = true;
    overlay_->askRestart(std::move(answered));
}

void DesktopHost::openPage(const std::string& url) {
    if (!HostPolicy::isWebAddress(url)) return;
    windowStale_ = true;
    // The notice ships with the game and is shown here, no browser needed.
    if (url == HostPolicy::kPrivacyPage) {
        overlay_->showPrivacy();
    } else {
        overlay_->openPage(url);
    }
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& key, bool& quit) {
    SDL_Keycode k = key.keysym.sym;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::tagged("host", "cannot change to %s: %s", full ? "a window" : "fullscreen", SDL_GetError());
        Log::debug("[host] fullscreen %s", full ? "off" : "on");
    } else if (ctrl && k == SDLK_q) {
        quit = true;
    } else if (k == SDLK_ESCAPE) {
        overlay_->escape();
    }
}

void DesktopHost::handleEvents(bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Whatever happened (a touch on a dialog, the window uncovered or resized) is drawn.
        windowStale_ = true;
        // Touches map through the window's shape of now, which may have changed since the last frame.
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        overlay_->setWindowSize(dw, dh);
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches come as finger events; SDL's mouse copies of them would count twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
                    toDrawable(x, y);
                    overlay_->pointer(e.type == SDL_MOUSEBUTTONDOWN ? HostOverlay::Phase::Down : HostOverlay::Phase::Up,
                                      x, y);
                }
                break;
            case SDL_MOUSEMOTION:
                if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
                    float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
                    toDrawable(x, y);
                    overlay_->pointer(HostOverlay::Phase::Move, x, y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger is the touch; the others are ignored until it lifts.
                if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = e.tfinger.fingerId;
                if (e.tfinger.fingerId != fingerId_) break;
                float x = e.tfinger.x * static_cast<float>(dw), y = e.tfinger.y * static_cast<float>(dh);
                using P = HostOverlay::Phase;
                P phase = e.type == SDL_FINGERDOWN ? P::Down : e.type == SDL_FINGERUP ? P::Up : P::Move;
                overlay_->pointer(phase, x, y);
                if (phase == P::Up) fingerId_ = -1;
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    overlay_->cancelTouch();
                    Sudsy_enterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimised_) {
                    minimised_ = false;
                    Sudsy_enterForeground();
                }
                break;
            case SDL_KEYDOWN:
                handleKey(e.key, quit);
                break;
            default:
                break;
        }
    }
}

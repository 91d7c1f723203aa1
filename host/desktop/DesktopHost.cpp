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
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "host/common/ScreenDensity.h"
#include "host/desktop/DisplayOpener.h"
#include "host/desktop/SettingsMove.h"
#include "host/window/WindowOverlay.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {
const char* kTitle = "Sudsy";
// The desktop entry's name: docks and task bars match the window to the entry by it.
const char* kAppId = "org.sudsy.Sudsy";
// Room for the window's title bar and frame.
constexpr int kDecoration = 60;

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Opens the sound device now. With no sound card libasound writes a screenful of its own to
// stderr; the engine's one line says all a player needs ("cannot open an audio device").
void openAudioQuietly() {
    // Log lines are held back while stderr points at /dev/null and printed once it is restored, so
    // the engine's own line is not lost with the rest.
    std::vector<std::string> lines;
    Log::Sink old = Log::setSink([&](const std::string& l) { lines.push_back(l); });
    // Flushed before each switch, so text buffered earlier still reaches the real stderr and text
    // buffered in between goes to /dev/null.
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the original could be duplicated, since otherwise there would be no way
    // back.
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    AudioEngine::shared().backend();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    // The old sink must return before the loop: the temporary one would append to the very vector
    // being walked, and it refers to a local.
    Log::setSink(old);
    for (const std::string& l : lines)
        Log::print("%s", l.c_str());
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options)
    : options_(options), frameWidth_(options.width), frameHeight_(options.height) {}

// Handles are tested one by one because openWindow() can stop at any stage. The order matters: the
// game shuts down under its own context, then the contexts go, then the window they belong to,
// then SDL.
DesktopHost::~DesktopHost() {
    if (gameContext_) SDL_GL_MakeCurrent(window_, gameContext_);
    Sudsy_shutdown();
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    // The handler set in run() captures this host, so it must not outlive it.
    MessageBox::setHandler(nullptr);
    if (hostContext_) {
        // The painter was set up under the host's context, so that context has to be current when
        // the painter is destroyed, and deleted only afterwards.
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
    // SDL 2.26 reads the window's X11 class and Wayland app id from these at start; later SDLs
    // from the hint. Our children (xdg-open) must not inherit them.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    bool classSet = !set("SDL_VIDEO_X11_WMCLASS") && ::setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 1) == 0;
    bool appIdSet = !set("SDL_VIDEO_WAYLAND_WMCLASS") && ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 1) == 0;
    SDL_SetHint("SDL_APP_ID", kAppId);
    SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
    std::string why;
    bool opened = DisplayOpener::open(why);
    if (classSet) ::unsetenv("SDL_VIDEO_X11_WMCLASS");
    if (appIdSet) ::unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    if (!opened) {
        std::fprintf(stderr, "sudsy: %s\n", why.c_str());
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
    // Fullscreen from the start is set before the window shows, the same way F11 sets it.
    if (options_.fullscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::fprintf(stderr, "sudsy: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    if (options_.fullscreen) {
        fullscreen_.toggle(window_);
        SDL_ShowWindow(window_);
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
    // Sharing goes with whichever context is current, and creating the game's context has just
    // made it so. The attribute therefore belongs between the two creations.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    hostContext_ = SDL_GL_CreateContext(window_);
    if (!hostContext_) {
        std::fprintf(stderr, "sudsy: no second OpenGL ES 2 context sharing the first: %s\n", SDL_GetError());
        return false;
    }
    // The interval applies to the current context, here the host's, which is the one that swaps.
    // Waiting for the screen is what paces the loop in run() while the window is shown.
    SDL_GL_SetSwapInterval(1);
    painter_ = std::make_unique<DialogPainter>();
    std::string font = FileUtils::fullPathForResource("host/dialog-font.ttf");
    if (!painter_->init(font)) {
        std::fprintf(stderr, "sudsy: the window cannot draw with this OpenGL ES context\n");
        return false;
    }
    // Leaves the game's context current, as the calls into the game in run() need.
    return SDL_GL_MakeCurrent(window_, gameContext_) == 0;
}

float DesktopHost::density() const {
    int ww = 1, dw = 1, h = 1;
    SDL_GetWindowSize(window_, &ww, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &h);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) dpi = 0;
    return screendensity::fromDpi(dpi, static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)));
}

int DesktopHost::run() {
    Log::setDebugShown(options_.verbose);
    if (!options_.resources.empty()) {
        FileUtils::setResourceRoot(FileUtils::absoluteDirectory(options_.resources));
        FileUtils::setHdResourceRoot("");
    }
    if (!options_.writableDir.empty()) FileUtils::setWritablePath(FileUtils::absoluteDirectory(options_.writableDir));
    // Before anything reads the settings: earlier versions kept them beside the photos.
    SettingsMove::fromDataToConfig();
    // The grown-ups' words in their own language, as the desktop's programs choose it.
    std::string languages = options_.language;
    if (languages.empty()) {
        for (const std::string& tag : engine::Language::fromEnvironment())
            languages += tag + ":";
    }
    Sudsy_setLanguage(languages.c_str());
    if (!openWindow()) return 1;
    overlay_ =
        WindowOverlay::make(frameWidth_, frameHeight_, [this](const std::string& url) { desktop_.openWebPage(url); });
    router_ = std::make_unique<TouchRouter>(*overlay_);
    overlay_->setTextMeasure(
        [this](const std::string& text, int size, float width) { return painter_->wrappedHeight(text, size, width); },
        [this](const std::string& text, int size) { return painter_->lineWidth(text, size); });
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
        // The engine bounds a long stall (a debugger, a busy machine) itself.
        Sudsy_frame(static_cast<float>(dt));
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
    overlay_->setWindowSize(dw, dh, density());
    // Where the grown-ups' button is drawn, for whoever watches with --verbose (and the window test).
    Letterbox::Rect c = overlay_->cornerButton();
    std::string corner = std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y)) + " " +
                         std::to_string(static_cast<int>(c.width)) + " " + std::to_string(static_cast<int>(c.height));
    if (corner != corner_) {
        corner_ = corner;
        Log::debug("[host] corner button %s", corner.c_str());
    }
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
        if (fullscreen_.toggle(window_)) Log::debug("[host] fullscreen %s", fullscreen_.on(window_) ? "on" : "off");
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
        overlay_->setWindowSize(dw, dh, density());
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                router_->handle(e, ww, wh, dw, dh);
                break;
            }
            case SDL_WINDOWEVENT:
                // The game's clock as the window goes and comes back, for the window test.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    Log::debug("[host] window %s at game time %.3f",
                               e.window.event == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "restored",
                               Sudsy_gameTime());
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    router_->cancel();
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

#include "host/desktop/DesktopHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <random>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {
const char* kTitle = "Sudsy";
}

DesktopHost::DesktopHost(const HostOptions& options) : options_(options) {}

DesktopHost::~DesktopHost() {
    Sudsy_shutdown();
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    MessageBox::setHandler(nullptr);
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopHost::openWindow() {
    // Plain GLX refuses an ES profile on Mesa; EGL gives one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sudsy: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int w = options_.width, h = options_.height;
    SDL_Rect usable;
    if (!options_.sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Fit the 2:3 portrait window to the screen, leaving room for the title bar.
        int maxH = usable.h - 60;
        if (h > maxH) {
            h = std::max(240, maxH);
            w = h * 2 / 3;
        }
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "sudsy: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        std::fprintf(stderr, "sudsy: no OpenGL ES 2 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window_, &surfaceWidth_, &surfaceHeight_);
    return surfaceWidth_ > 0 && surfaceHeight_ > 0;
}

int DesktopHost::run() {
    if (!openWindow()) return 1;
    MessageBox::setHandler([this](const std::string& text, const std::string& title) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
    });
    policy_ = std::make_unique<HostPolicy>(options_, *this, Desktop::picturesDir() + "Sudsy/");
    Sudsy_onLoad(this);
    Sudsy_setHostReceive(
        [](const char* json, void* self) {
            auto* host = static_cast<DesktopHost*>(self);
            host->policy_->onMessage(json, SDL_GetTicks64() / 1000.0);
        },
        this);
    Sudsy_surfaceCreated(surfaceWidth_, surfaceHeight_);

    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit) {
        handleEvents(quit);
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        policy_->update(SDL_GetTicks64() / 1000.0);
        desktop_.reap();
        if (minimised_) {
            SDL_Delay(50);
            continue;
        }
        // A long stall (a dialog, a debugger) must not jump the game forward.
        Sudsy_frame(static_cast<float>(std::min(dt, 0.1)));
        SDL_GL_SwapWindow(window_);
    }
    return 0;
}

void DesktopHost::mouse(int phase, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window coordinates to drawable pixels (they differ on high-density screens).
    float px = static_cast<float>(x) * surfaceWidth_ / ww;
    float py = static_cast<float>(y) * surfaceHeight_ / wh;
    if (phase == 0) Sudsy_touchDown(px, py);
    if (phase == 1) Sudsy_touchMove(px, py);
    if (phase == 2) Sudsy_touchUp(px, py);
}

void DesktopHost::handleEvents(bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && pendingUrl_.empty()) {
                    mouseDown_ = true;
                    mouse(0, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) mouse(1, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    mouse(2, e.button.x, e.button.y);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    Sudsy_enterBackground();
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimised_) {
                    minimised_ = false;
                    Sudsy_enterForeground();
                }
                break;
            case SDL_TEXTINPUT:
                if (!pendingUrl_.empty()) {
                    for (const char* c = e.text.text; *c; ++c) {
                        if (*c >= '0' && *c <= '9' && typed_.size() < 4) typed_ += *c;
                    }
                    updateTitle();
                }
                break;
            case SDL_KEYDOWN:
                handleKey(e.key.keysym.sym);
                break;
            default:
                break;
        }
    }
}

bool DesktopHost::confirmRestart() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, window_, "Play again?", "Start again with a new baby?", 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return false;
    return chosen == 1;
}

void DesktopHost::openPage(const std::string& url) {
    if (!HostPolicy::isWebAddress(url)) return;
    startGrownUpCheck(url);
}

void DesktopHost::startGrownUpCheck(const std::string& url) {
    static std::mt19937 random{std::random_device{}()};
    int a = std::uniform_int_distribution<int>(6, 9)(random);
    int b = std::uniform_int_distribution<int>(6, 9)(random);
    answer_ = a * b;
    question_ = std::to_string(a) + " x " + std::to_string(b);
    pendingUrl_ = url;
    typed_.clear();
    SDL_StartTextInput();
    updateTitle();
}

void DesktopHost::handleKey(int key) {
    if (pendingUrl_.empty()) return;
    if (key == SDLK_BACKSPACE && !typed_.empty()) {
        typed_.pop_back();
    } else if (key == SDLK_ESCAPE) {
        pendingUrl_.clear();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (!typed_.empty() && std::stoi(typed_) == answer_) desktop_.openWebPage(pendingUrl_);
        pendingUrl_.clear();
    }
    if (pendingUrl_.empty()) SDL_StopTextInput();
    updateTitle();
}

void DesktopHost::updateTitle() {
    if (pendingUrl_.empty()) {
        SDL_SetWindowTitle(window_, kTitle);
        return;
    }
    std::string title =
        "Grown-ups only: what is " + question_ + "? Type it and press Enter (Esc cancels): " + typed_ + "_";
    SDL_SetWindowTitle(window_, title.c_str());
}

#include "host/web/WebHost.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <sstream>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "host/web/PageAudioBackend.h"
#include "host/web/WebPage.h"
#include "host/window/GlStateKeeper.h"
#include "host/window/TouchRouter.h"
#include "host/window/WindowOverlay.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {
// The browser's storage is mounted here; the game's writable directory.
const char* kDataDir = "/data/";
// Pictures of "savePhoto" are copied here before the page offers them to the device.
const char* kGalleryDir = "/gallery/";

double seconds() {
    return emscripten_get_now() / 1000.0;
}

// Makes a JSON string: quotes and backslashes are escaped, a newline becomes \n and other control
// characters are dropped, as JSON does not allow them raw. The cast matters where char is signed:
// UTF-8 bytes from 0x80 up would compare as negative and be lost.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

// How the page's records name what the overlay shows.
std::string describe(const HostDialog& d) {
    switch (d.kind()) {
        case HostDialog::Kind::None:
            return "";
        case HostDialog::Kind::Restart:
            return "restart";
        case HostDialog::Kind::Notice:
            return "message " + d.body();
        case HostDialog::Kind::Gate:
            return "gate";
        case HostDialog::Kind::GateWait:
            return "gate-wait";
        case HostDialog::Kind::Parents:
            return "parents";
        case HostDialog::Kind::Privacy:
            return "privacy";
    }
    return "";
}
}  // namespace

extern "C" {
// Keeps the emscripten helpers SDL2's JavaScript needs (host/web/sdl-needs.js).
void sudsy_keep_sdl_helpers();

EMSCRIPTEN_KEEPALIVE void WebHost_storageReady() {
    WebHost::shared().storageReady();
}
// What the overlay shows, as JSON, for the page's test: it is drawn in the canvas, where a test
// cannot read it.
EMSCRIPTEN_KEEPALIVE const char* WebHost_dialog() {
    static std::string json;
    json = WebHost::shared().dialogJson();
    return json.c_str();
}
// A message to the host as the game would send it, for the page's test: links the game never sends
// (a plain-http page) are tried on the real host.
EMSCRIPTEN_KEEPALIVE void WebHost_asIfFromGame(const char* json) {
    WebHost::shared().asIfFromGame(json);
}
}

WebHost& WebHost::shared() {
    static WebHost host;
    return host;
}

void WebHost::start() {
    sudsy_keep_sdl_helpers();
    WebPage::mountStorage(kDataDir);
}

void WebHost::storageReady() {
    FileUtils::setResourceRoot("/resources/");
    FileUtils::setHdResourceRoot("/resources-hd/");
    FileUtils::setWritablePath(kDataDir);
    Sudsy_setLanguage(WebPage::languages().c_str());
    ::stat((std::string(kDataDir) + "settings.json").c_str(), &settings_);

    // Touches stay touches and the mouse stays a mouse; the host makes each the game's touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::tagged("host", "no canvas: %s", SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    WebPage::surfaceSize(width_, height_);
    window_ = SDL_CreateWindow("Sudsy", 0, 0, width_, height_, SDL_WINDOW_OPENGL);
    glContext_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!glContext_) {
        Log::tagged("host", "no WebGL context: %s", SDL_GetError());
        return;
    }

    painter_ = std::make_unique<DialogPainter>();
    if (!painter_->init(FileUtils::fullPathForResource("host/dialog-font.ttf"))) {
        Log::tagged("host", "the canvas cannot draw the game's frame with this WebGL context");
        return;
    }
    overlay_ = WindowOverlay::make(width_, height_, [](const std::string& url) { WebPage::openPage(url); });
    overlay_->setWindowSize(width_, height_, WebPage::density(width_));
    router_ = std::make_unique<TouchRouter>(*overlay_);
    // A touch that could lead to a screen whose pictures are still coming waits for them.
    router_->setHold([this](HostOverlay::Phase phase, float x, float y) {
        if (!held_.hold(WebPage::laterFetched(), phase, x, y)) return false;
        WebPage::showWait(true);
        return true;
    });
    overlay_->setTextMeasure(
        [this](const std::string& text, int size, float width) { return painter_->wrappedHeight(text, size, width); },
        [this](const std::string& text, int size) { return painter_->lineWidth(text, size); });

    AudioEngine::shared().setBackend(std::make_unique<PageAudioBackend>(SdlMixerAudioBackend::open()));
    MessageBox::setHandler([this](const std::string& text, const std::string&) {
        canvasStale_ = true;
        overlay_->showNotice(text);
    });
    options_.width = width_;
    options_.height = height_;
    policy_ = std::make_unique<HostPolicy>(options_, *this, kGalleryDir);
    Sudsy_onLoad(this);
    Sudsy_setHostReceive(
        [](const char* json, void* self) {
            auto* host = static_cast<WebHost*>(self);
            WebPage::recordMessage(json, Sudsy_gameTime());
            host->policy_->onMessage(json, host->hostTime());
        },
        this);
    Sudsy_setOffscreenFrame(1);
    Sudsy_surfaceCreated(width_, height_);
    lastTick_ = seconds();
    fixedStep_ = WebPage::fixedStep();
    emscripten_set_main_loop_arg(&WebHost::tick, this, 0, 0);
}

void WebHost::tick(void* self) {
    static_cast<WebHost*>(self)->frame();
}

void WebHost::frame() {
    handleEvents();
    // A device held sideways waits like a hidden page, until it is turned upright.
    setAway(pageHidden_, !WebPage::upright());
    double now = seconds();
    double dt = now - lastTick_;
    lastTick_ = now;
    policy_->update(hostTime());
    if (hidden_) return;
    if (held_.holding()) {
        // The game stands still on its last frame, the page shows its wait, until the pictures come.
        if (!WebPage::laterFetched()) {
            draw();
            return;
        }
        WebPage::showWait(false);
        held_.release(*overlay_);
    }
    // The engine bounds a long stall (a tab in the background, a debugger) itself.
    Sudsy_frame(fixedStep_ ? 1.0f / 60 : static_cast<float>(dt));
    // An animation frame with nothing new draws nothing: the canvas keeps showing the last picture.
    if (Sudsy_frameDrawn() || canvasStale_ || overlay_->dialog().isOpen()) {
        canvasStale_ = false;
        draw();
    }
    recordDialog();
    if (firstFrame_) {
        firstFrame_ = false;
        WebPage::firstFrameDrawn();
    }
    watchSettings();
    offerNewPhotos();
}

void WebHost::draw() {
    // Declared first, so it is built before the painter touches GL and destroyed after it is done.
    GlStateKeeper keep;
    painter_->drawWindow(width_, height_, Sudsy_frameTexture(), *overlay_);
}

// Button boxes are in the game frame's pixels: the corner goes through toWindow() and the size is
// multiplied by the scale, so at scale 0.5 a button 200 wide is reported as 100. The corner button
// is already in window pixels and is written as it is. Before the overlay exists the answer is an
// empty object.
std::string WebHost::dialogJson() const {
    if (!overlay_) return "{}";
    const HostDialog& d = overlay_->dialog();
    const Letterbox& box = overlay_->letterbox();
    std::ostringstream out;
    out << "{\"kind\":" << quoted(describe(d)) << ",\"title\":" << quoted(d.title()) << ",\"body\":" << quoted(d.body())
        << ",\"buttons\":[";
    for (size_t i = 0; i < d.buttons().size(); ++i) {
        const HostDialog::Button& b = d.buttons()[i];
        Letterbox::Point p = box.toWindow({b.box.x, b.box.y});
        out << (i ? "," : "") << "{\"label\":" << quoted(b.label) << ",\"x\":" << p.x << ",\"y\":" << p.y
            << ",\"width\":" << b.box.width * box.scale() << ",\"height\":" << b.box.height * box.scale() << "}";
    }
    Letterbox::Rect corner = overlay_->cornerButton();
    out << "],\"corner\":{\"x\":" << corner.x << ",\"y\":" << corner.y << ",\"width\":" << corner.width
        << ",\"height\":" << corner.height << "}}";
    return out.str();
}

void WebHost::asIfFromGame(const std::string& json) {
    if (policy_) policy_->onMessage(json, hostTime());
}

// Closing a dialog changes shownDialog_ but writes no record. That way the same dialog, opened
// again later, counts as a change and is recorded again.
void WebHost::recordDialog() {
    std::string now = describe(overlay_->dialog());
    if (now == shownDialog_) return;
    shownDialog_ = now;
    if (!now.empty()) WebPage::recordDialog(now);
}

double WebHost::hostTime() const {
    // With fixed frames the host's replies keep to the game's clock, as in the scripted runner.
    return fixedStep_ ? Sudsy_gameTime() : seconds();
}

void WebHost::watchSettings() {
    // The settings file is replaced whole on every flush, so a new inode, time or size is a flush.
    struct stat now {};
    if (::stat((std::string(kDataDir) + "settings.json").c_str(), &now) != 0) return;
    // storageReady() took the first values, so a file just read in is not written straight back.
    // The nanoseconds tell apart two flushes within one second that leave the same size.
    if (now.st_ino == settings_.st_ino && now.st_mtime == settings_.st_mtime && now.st_size == settings_.st_size &&
        now.st_mtim.tv_nsec == settings_.st_mtim.tv_nsec)
        return;
    settings_ = now;
    WebPage::saveStorage();
}

// photosOffered_ is the index of the first path not yet offered, so a path is offered once as long
// as the list only grows at its end. The name is what follows the last slash: "/gallery/a.png"
// gives "a.png". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
void WebHost::offerNewPhotos() {
    const auto& saved = policy_->savedPhotos();
    for (; photosOffered_ < saved.size(); ++photosOffered_) {
        const std::string& path = saved[photosOffered_];
        WebPage::offerPhoto(path, path.substr(path.find_last_of('/') + 1));
    }
}

void WebHost::handleEvents() {
    // The canvas's CSS size follows the page (a phone turned sideways); its pixels do not.
    overlay_->setWindowSize(width_, height_, WebPage::density(width_));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Whatever happened (a touch on a dialog, a resize) is drawn.
        canvasStale_ = true;
        switch (e.type) {
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                // The mouse comes in canvas pixels, fingers as fractions of the canvas.
                if (router_->handle(e, width_, height_, width_, height_)) WebPage::touchSeen();
                break;
            case SDL_WINDOWEVENT:
                // SDL reports the page's visibility (visibilitychange) as the window hidden or shown.
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN) setAway(true, sideways_);
                if (e.window.event == SDL_WINDOWEVENT_SHOWN) setAway(false, sideways_);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) overlay_->escape();
                break;
            default:
                break;
        }
    }
}

void WebHost::setAway(bool pageHidden, bool sideways) {
    pageHidden_ = pageHidden;
    sideways_ = sideways;
    bool away = pageHidden || sideways;
    if (away == hidden_) return;
    hidden_ = away;
    if (away) {
        router_->cancel();
        Sudsy_enterBackground();
    } else {
        Sudsy_enterForeground();
    }
}

void WebHost::askRestart(std::function<void(bool yes)> answered) {
    canvasStale_ = true;
    overlay_->askRestart(std::move(answered));
}

void WebHost::openPage(const std::string& url) {
    // The page opens secure pages only, and only for a grown-up.
    if (!HostPolicy::isWebAddress(url) || url.rfind("https://", 0) != 0) {
        Log::tagged("host", "not opening '%s': only https pages are opened", Log::quote(url).c_str());
        return;
    }
    canvasStale_ = true;
    // The notice ships with the game and is shown in the canvas, as on the desktop.
    if (url == HostPolicy::kPrivacyPage) {
        overlay_->showPrivacy();
    } else {
        overlay_->openPage(url);
    }
}

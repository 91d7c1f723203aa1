#include "jni/NativeEntries.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLContext.h"
#include "engine/platform/HostGLContext.h"
#include "engine/platform/Language.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenChange.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "jni/DrawingThread.h"
#include "jni/GameApp.h"

using namespace engine;

namespace {
void* hostHandle = nullptr;
// The host's languages, most wanted first, as Sudsy_setLanguage was given them.
std::string languageWanted;

void useLanguage() {
    std::vector<std::string> tags;
    std::string tag;
    for (char c : languageWanted + ",") {
        if (c == ',' || c == ':') {
            if (!tag.empty()) tags.push_back(tag);
            tag.clear();
        } else if (c != ' ') {
            tag += c;
        }
    }
    Language::use(Language::choose(tags));
}
std::unique_ptr<GameApp> app;
// The context the game draws with (the host's current one, or a headless one) and its renderer.
std::unique_ptr<GLContext> context;
std::unique_ptr<Renderer> renderer;
int32_t bannerPlaceholder = 0;
bool offscreenFrame = false;

// The origin is bottom-left, so the top band starts at the window's height less its own. In a
// window 1920 tall, a band of 100 covers y 1820 to 1920, and the darker line covers 1820 to 1823,
// its lower edge.
void drawBannerPlaceholder(Renderer& r) {
    if (bannerPlaceholder <= 0) return;
    Size win = Director::shared().winSize();
    auto band = static_cast<float>(bannerPlaceholder);
    auto top = AffineTransform::identity();
    r.drawColorQuad(Rect(0, win.height - band, win.width, band), top, 0.86f, 0.80f, 0.96f, 1);
    r.drawColorQuad(Rect(0, win.height - band, win.width, 3), top, 0.36f, 0.27f, 0.38f, 1);
}

// Surface pixels (origin top-left) to the engine's window points (origin bottom-left).
bool toWindow(float x, float y, Point& out) {
    if (!Director::shared().openGLView()) return false;
    out = {x, Director::shared().winSize().height - y};
    return true;
}

// The entries any thread may make run on the drawing thread: there at once, from another thread
// at the start of the drawing thread's next frame. Those only the drawing thread may make start
// with DrawingThread::allows.
template <class Body>
void onDrawingThread(Body body) {
    DrawingThread::run(std::function<void()>(std::move(body)));
}
}  // namespace

extern "C" {

int32_t Sudsy_onLoad(void* handle) {
    hostHandle = handle;
    return kSudsyHostInterfaceVersion;
}

void Sudsy_setFolders(const char* resources, const char* writable) {
    if (!DrawingThread::allows("setFolders")) return;
    if (resources && *resources) {
        std::string dir = FileUtils::absoluteDirectory(resources);
        if (::access(dir.c_str(), R_OK | X_OK) != 0)
            Log::tagged("native", "cannot read the resources folder %s: pictures draw as placeholders", dir.c_str());
        FileUtils::setResourceRoot(dir);
        std::string hd = dir.substr(0, dir.find_last_not_of('/') + 1) + "-hd/";
        FileUtils::setHdResourceRoot(::access(hd.c_str(), R_OK | X_OK) == 0 ? hd : "");
    }
    if (writable && *writable) {
        FileUtils::setWritablePath(writable);
        // Made now, or said once why not; one that exists read-only is said here.
        std::string dir = FileUtils::writablePath();
        if (::access(dir.c_str(), F_OK) == 0 && ::access(dir.c_str(), W_OK | X_OK) != 0)
            Log::tagged("native", "cannot write into the writable folder %s: settings are not kept", dir.c_str());
    }
}

void Sudsy_setLanguage(const char* tags) {
    onDrawingThread([wanted = std::string(tags ? tags : "")] {
        languageWanted = wanted;
        // Before the start the resource folders may not be named yet: the words are read at the start.
        if (Director::shared().openGLView()) useLanguage();
    });
}

void Sudsy_surfaceCreated(int32_t width, int32_t height) {
    if (!DrawingThread::allows("surfaceCreated")) return;
    // The host re-made its surface: the game goes on as it was.
    if (Director::shared().openGLView()) return;
    DrawingThread::claim();
    useLanguage();
    GLView::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (!context) context = std::make_unique<HostGLContext>(width, height, offscreenFrame);
    renderer = std::make_unique<Renderer>();
    // Compiled shaders are kept in the cache folder: later starts skip compiling them.
    renderer->setProgramCacheDir(FileUtils::cachePath() + "shaders/");
    if (!renderer->init(context.get())) {
        Log::tagged("native", "no GL ES 2 drawing: the game runs without pictures");
        renderer.reset();
    }
    // The renderer comes first: the first screen's pictures are checked against its GL limit.
    Director::shared().setRenderer(renderer.get());
    if (!app) app = std::make_unique<GameApp>();
    app->run();
    Director::shared().setOverlay(drawBannerPlaceholder);
}

void Sudsy_prefetchFirstScreen(int32_t width, int32_t height) {
    if (!DrawingThread::allows("prefetchFirstScreen")) return;
    if (Director::shared().openGLView() || width <= 0 || height <= 0) return;
    // Decoded once, the first screen's pictures are read from the cache folder on later starts.
    TextureCache::shared().setKeptPixelsDir(FileUtils::cachePath() + "pictures/");
    GameApp::prefetchFirstScreen(width, height);
}

int32_t Sudsy_makeHeadlessContext(int32_t width, int32_t height) {
    if (!DrawingThread::allows("makeHeadlessContext")) return 0;
    if (Director::shared().openGLView()) return context != nullptr;
    std::unique_ptr<HeadlessGLContext> made = HeadlessGLContext::create(width, height);
    if (!made) return 0;
    context = std::move(made);
    return 1;
}

void Sudsy_setOffscreenFrame(int32_t on) {
    if (DrawingThread::allows("setOffscreenFrame")) offscreenFrame = on != 0;
}

uint32_t Sudsy_frameTexture(void) {
    if (!DrawingThread::allows("frameTexture")) return 0;
    return renderer ? renderer->windowTexture() : 0;
}

int32_t Sudsy_frameDrawn(void) {
    if (!DrawingThread::allows("frameDrawn")) return 0;
    return Director::shared().lastFrameDrawn() ? 1 : 0;
}

void Sudsy_setMusicOn(int32_t on) {
    onDrawingThread([on] {
        UserDefault::shared().setBoolForKey("isMuteOnOff", on == 0);
        UserDefault::shared().flushIfDirty();
        // Before the game starts there is nothing to pause; the main menu reads the switch.
        if (app) app->applyMusicSwitch();
    });
}

void Sudsy_setSoundsOn(int32_t on) {
    onDrawingThread([on] {
        UserDefault::shared().setBoolForKey("isSoundMute", on == 0);
        UserDefault::shared().flushIfDirty();
        if (on == 0 && app) AudioEngine::shared().stopAllEffects();
    });
}

int32_t Sudsy_musicOn(void) {
    if (!DrawingThread::allows("musicOn")) return 1;
    return UserDefault::shared().getBoolForKey("isMuteOnOff", false) ? 0 : 1;
}

int32_t Sudsy_soundsOn(void) {
    if (!DrawingThread::allows("soundsOn")) return 1;
    return UserDefault::shared().getBoolForKey("isSoundMute", false) ? 0 : 1;
}

int32_t Sudsy_saveScreenshot(const char* pngPath) {
    if (!DrawingThread::allows("saveScreenshot")) return 0;
    if (!pngPath || !renderer) {
        Log::tagged("native", "no screenshot: nothing is drawn yet");
        return 0;
    }
    Director::shared().drawScene();
    if (renderer->saveScreenshot(pngPath)) return 1;
    Log::tagged("native", "cannot write screenshot %s", pngPath);
    return 0;
}

void Sudsy_setDrawEveryNthFrame(int32_t n) {
    onDrawingThread([n] { Director::shared().setDrawEveryNthFrame(n < 0 ? 0 : static_cast<unsigned>(n)); });
}

void Sudsy_setBannerPlaceholder(int32_t heightPx) {
    onDrawingThread([heightPx] {
        int32_t height = heightPx < 0 ? 0 : heightPx;
        if (height != bannerPlaceholder) ScreenChange::mark();
        bannerPlaceholder = height;
    });
}

void Sudsy_receiveMessage(const char* json) {
    if (!json) return;
    // Measured no further than the limit: a huge text costs nothing to refuse.
    size_t size = strnlen(json, PlatformBridge::kMaxMessageBytes + 1);
    if (size > PlatformBridge::kMaxMessageBytes) {
        Log::tagged("Project", "dropped a host message of more than %zu bytes", PlatformBridge::kMaxMessageBytes);
        return;
    }
    onDrawingThread([text = std::string(json, size)] { PlatformBridge::receive(text); });
}

void Sudsy_setHostReceive(SudsyHostReceive receive, void* user) {
    onDrawingThread([receive, user] {
        if (!receive) {
            PlatformBridge::setHostChannel(nullptr);
            return;
        }
        PlatformBridge::setHostChannel([receive, user](const std::string& json) { receive(json.c_str(), user); });
    });
}

void Sudsy_frame(float dt) {
    if (!DrawingThread::allows("frame")) return;
    // What other threads sent since the last frame, before this frame's touches are handled.
    DrawingThread::drain();
    Director::shared().mainLoop(dt);
}

const char* Sudsy_runningScreen(void) {
    static std::string name;
    if (!DrawingThread::allows("runningScreen")) return "";
    name.clear();
    Scene* scene = Director::shared().runningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) scene = t->inScene();
    if (!scene || scene->children().empty()) return name.c_str();
    // Every screen is its own layer class alone in its scene.
    const Node& layer = *scene->children().front();
    int status = 0;
    char* plain = abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status);
    name = status == 0 && plain ? plain : typeid(layer).name();
    std::free(plain);
    return name.c_str();
}

double Sudsy_gameTime(void) {
    if (!DrawingThread::allows("gameTime")) return 0;
    return Director::shared().totalTime();
}

void Sudsy_touchDown(float x, float y) {
    onDrawingThread([x, y] {
        Point p;
        if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueDown(p);
    });
}

void Sudsy_touchMove(float x, float y) {
    onDrawingThread([x, y] {
        Point p;
        if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueMove(p);
    });
}

void Sudsy_touchUp(float x, float y) {
    onDrawingThread([x, y] {
        Point p;
        if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueUp(p);
    });
}

void Sudsy_touchCancel(void) {
    onDrawingThread([] { Director::shared().touchDispatcher().queueCancel(); });
}

void Sudsy_enterBackground(void) {
    onDrawingThread([] {
        if (app) app->applicationDidEnterBackground();
    });
}

void Sudsy_enterForeground(void) {
    onDrawingThread([] {
        if (app) app->applicationWillEnterForeground();
    });
}

void Sudsy_shutdown(void) {
    if (!DrawingThread::allows("shutdown")) return;
    DrawingThread::release();
    UserDefault::shared().flushIfDirty();
    Director::reset();
    PlatformBridge::reset();
    app.reset();
    UserDefault::resetShared();
    renderer.reset();
    context.reset();
    bannerPlaceholder = 0;
    offscreenFrame = false;
}
}

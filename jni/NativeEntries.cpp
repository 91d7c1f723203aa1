#include "jni/NativeEntries.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLContext.h"
#include "engine/platform/HostGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenChange.h"
#include "engine/storage/UserDefault.h"
#include "jni/GameApp.h"

using namespace engine;

namespace {
void* hostHandle = nullptr;
std::unique_ptr<GameApp> app;
// The context the game draws with (the host's current one, or a headless one) and its renderer.
std::unique_ptr<GLContext> context;
std::unique_ptr<Renderer> renderer;
int32_t bannerPlaceholder = 0;
bool offscreenFrame = false;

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
}  // namespace

extern "C" {

int32_t Sudsy_onLoad(void* handle) {
    hostHandle = handle;
    return kSudsyHostInterfaceVersion;
}

void Sudsy_surfaceCreated(int32_t width, int32_t height) {
    // The host re-made its surface: the game goes on as it was.
    if (Director::shared().openGLView()) return;
    GLView::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (!context) context = std::make_unique<HostGLContext>(width, height, offscreenFrame);
    renderer = std::make_unique<Renderer>();
    // Compiled shaders are kept beside the settings: later starts skip compiling them.
    renderer->setProgramCacheDir(FileUtils::writablePath() + "shaders/");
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
    if (Director::shared().openGLView() || width <= 0 || height <= 0) return;
    GameApp::prefetchFirstScreen(width, height);
}

int32_t Sudsy_makeHeadlessContext(int32_t width, int32_t height) {
    if (Director::shared().openGLView()) return context != nullptr;
    std::unique_ptr<HeadlessGLContext> made = HeadlessGLContext::create(width, height);
    if (!made) return 0;
    context = std::move(made);
    return 1;
}

void Sudsy_setOffscreenFrame(int32_t on) {
    offscreenFrame = on != 0;
}

uint32_t Sudsy_frameTexture(void) {
    return renderer ? renderer->windowTexture() : 0;
}

int32_t Sudsy_frameDrawn(void) {
    return Director::shared().lastFrameDrawn() ? 1 : 0;
}

void Sudsy_setMusicOn(int32_t on) {
    UserDefault::shared().setBoolForKey("isMuteOnOff", on == 0);
    UserDefault::shared().flushIfDirty();
    // Before the game starts there is nothing to pause; the main menu reads the switch.
    if (!app) return;
    AudioEngine& audio = AudioEngine::shared();
    if (on == 0) {
        audio.pauseBackgroundMusic();
        return;
    }
    audio.resumeBackgroundMusic();
    // Music that was off since the start never began: the game has one track, past the notice.
    if (!audio.isBackgroundMusicPlaying() && std::string(Sudsy_runningScreen()) != "Policy")
        audio.playBackgroundMusic("Sounds/In_game_bg.mp3", true);
}

void Sudsy_setSoundsOn(int32_t on) {
    UserDefault::shared().setBoolForKey("isSoundMute", on == 0);
    UserDefault::shared().flushIfDirty();
    if (on == 0 && app) AudioEngine::shared().stopAllEffects();
}

int32_t Sudsy_musicOn(void) {
    return UserDefault::shared().getBoolForKey("isMuteOnOff", false) ? 0 : 1;
}

int32_t Sudsy_soundsOn(void) {
    return UserDefault::shared().getBoolForKey("isSoundMute", false) ? 0 : 1;
}

int32_t Sudsy_saveScreenshot(const char* pngPath) {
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
    Director::shared().setDrawEveryNthFrame(n < 0 ? 0 : static_cast<unsigned>(n));
}

void Sudsy_setBannerPlaceholder(int32_t heightPx) {
    int32_t height = heightPx < 0 ? 0 : heightPx;
    if (height != bannerPlaceholder) ScreenChange::mark();
    bannerPlaceholder = height;
}

void Sudsy_receiveMessage(const char* json) {
    if (!json) return;
    PlatformBridge::receive(json);
}

void Sudsy_setHostReceive(SudsyHostReceive receive, void* user) {
    if (!receive) {
        PlatformBridge::setHostChannel(nullptr);
        return;
    }
    PlatformBridge::setHostChannel([receive, user](const std::string& json) { receive(json.c_str(), user); });
}

void Sudsy_frame(float dt) {
    Director::shared().mainLoop(dt);
}

const char* Sudsy_runningScreen(void) {
    static std::string name;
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
    return Director::shared().totalTime();
}

void Sudsy_touchDown(float x, float y) {
    Point p;
    if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueDown(p);
}

void Sudsy_touchMove(float x, float y) {
    Point p;
    if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueMove(p);
}

void Sudsy_touchUp(float x, float y) {
    Point p;
    if (toWindow(x, y, p)) Director::shared().touchDispatcher().queueUp(p);
}

void Sudsy_touchCancel(void) {
    Director::shared().touchDispatcher().queueCancel();
}

void Sudsy_enterBackground(void) {
    if (app) app->applicationDidEnterBackground();
}

void Sudsy_enterForeground(void) {
    if (app) app->applicationWillEnterForeground();
}

void Sudsy_shutdown(void) {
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

#include "jni/NativeEntries.h"

#include <memory>
#include <string>

#include "bridge/PlatformBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "jni/GameApp.h"

using namespace engine;

namespace {
void* hostHandle = nullptr;
std::unique_ptr<GameApp> app;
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
    if (!app) app = std::make_unique<GameApp>();
    app->run();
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
}
}

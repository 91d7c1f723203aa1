// Any text a host sends must be parsed, converted and dispatched without harm.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

class Target : public Layer {
  public:
    static RefPtr<Target> create() { return makeRef<Target>(); }
    // Reads the dictionary it is handed: three entries add 3 to calls, and a null params adds 1.
    void handle(Node*, Dictionary* params) { calls += params ? static_cast<int>(params->count()) : 1; }
    int calls = 0;
};

// The static's initialiser runs once, so every input meets the same scene and callbacks. The
// pointer returned owns nothing: the local references end with the lambda, and the target lives on
// through the scene it was added to.
Target* setUp() {
    static Target* target = [] {
        Log::setSink([](const std::string&) {});
        // Empty at the start: settings left by an earlier run would make this run differ from it.
        FileUtils::setWritablePath(fuzzFolder("bridge"));
        GLView::shared().setFrameSize({640, 960});
        Director::shared().setOpenGLView(&GLView::shared());
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Target> t = Target::create();
        scene->addChild(t);
        Director::shared().runWithScene(scene);
        Director::shared().mainLoop(1.0f / 60);
        for (const char* name : {"returnFromBanner", "returnFromAD", "restartAlertCallBack", "x"}) {
            PlatformBridge::addCallback("fuzz", name, &Target::handle, t.get());
        }
        return t.get();
    }();
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUp();
    // Copied by length, so zero bytes inside the input reach the bridge too.
    std::string text(reinterpret_cast<const char*>(data), size);
    PlatformBridge::receive(text);
    // A frame and a flush follow each message, so that work it put off and settings it changed are
    // dealt with before the next input.
    Director::shared().mainLoop(1.0f / 60);
    UserDefault::shared().flushIfDirty();
    return 0;
}

// Turning the JSON of a host message into engine objects, for messages of many parameters: the
// conversion must grow in step with the message, whatever reaches it.
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <string>

#include "bridge/PlatformBridge.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

std::string messageWithKeys(int n) {
    std::string text = R"({"calling_method_name":"returnFromBanner","calling_method_params":{)";
    for (int i = 0; i < n; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    return text + "}}";
}

void BM_ParseAndConvertMessage(benchmark::State& state) {
    const std::string text = messageWithKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json_error_t err;
        json_t* root = json_loadb(text.data(), text.size(), 0, &err);
        RefPtr<Ref> params = PlatformBridge::fromJson(json_object_get(root, "calling_method_params"));
        benchmark::DoNotOptimize(params.get());
        json_decref(root);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndConvertMessage)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The whole receive path, to the handler, for the largest message it accepts: as many members
// as allowed, padded up to the size bound.
void BM_ReceiveLargestMessage(benchmark::State& state) {
    const int keys = static_cast<int>(PlatformBridge::kMaxMessageMembers) - 2;  // the envelope has two
    std::string text = messageWithKeys(keys);
    text.insert(text.find("\"v\"") + 1, PlatformBridge::kMaxMessageBytes - text.size(), 'v');
    Log::Sink old = Log::setSink([](const std::string&) {});
    Director::reset();
    GLView::shared().setFrameSize({640, 960});
    Director::shared().setOpenGLView(&GLView::shared());
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> target = Layer::create();
    scene->addChild(target);
    Director::shared().runWithScene(scene);
    Director::shared().mainLoop(1.0f / 60);
    size_t handled = 0;
    PlatformBridge::addCallback(
        "bench", "returnFromBanner", [&](Node*, Dictionary* p) { handled += p->count(); }, target.get());
    for (auto _ : state) {
        PlatformBridge::receive(text);
        Director::shared().mainLoop(1.0f / 60);
    }
    if (handled != static_cast<size_t>(keys) * state.iterations()) state.SkipWithError("a message was not handled");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    PlatformBridge::reset();
    Director::reset();
    Log::setSink(old);
}
BENCHMARK(BM_ReceiveLargestMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

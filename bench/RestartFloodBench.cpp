// The frame after a flood of restart answers (a host repeating its dialog's answer): one restart
// is made, so the frame stays cheap however many answers came (the goal: under 5 ms of CPU after
// 20,000). The answers are read as they come, before the frame; their cost is the counter.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SavePhotoScene.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RestartAnswersInOneFrame(benchmark::State& state) {
    std::string dir = std::filesystem::temp_directory_path() / ("sudsy-bench-restart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileUtils::setWritablePath(dir);
    Log::Sink old = Log::setSink([](const std::string&) {});
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    MessageBox::setHandler([](const std::string&, const std::string&) {});
    Sudsy_onLoad(nullptr);
    Sudsy_surfaceCreated(640, 960);  // no GL context: no pictures, only the game's own work
    Sudsy_frame(kFrame);
    const std::string answer = R"({"calling_method_name":"restartAlertCallBack"})";
    double receiving = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Scene> scene = SavePhotoScene::scene(nullptr);
        auto* photo = static_cast<SavePhotoScene*>(scene->children().front().get());
        Director::shared().replaceScene(scene);
        for (int i = 0; i < 120 && Director::shared().runningScene() != scene.get(); ++i)
            Sudsy_frame(kFrame);
        photo->buttonTappedCallback(photo->replayItem);  // the host is asked
        // The answers arrive between frames; each is read as it comes (about a microsecond).
        double start = cpuSeconds();
        for (int64_t i = 0; i < state.range(0); ++i)
            Sudsy_receiveMessage(answer.c_str());
        receiving += cpuSeconds() - start;
        state.ResumeTiming();
        Sudsy_frame(kFrame);
    }
    state.counters["answers_read_ms"] = benchmark::Counter(receiving * 1e3 / static_cast<double>(state.iterations()));
    Sudsy_shutdown();
    MessageBox::setHandler(nullptr);
    Log::setSink(old);
    FileUtils::setWritablePath("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RestartAnswersInOneFrame)->Arg(1)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

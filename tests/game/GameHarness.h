#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/TransitionScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/TempDir.h"

class CharacterLayer;

// Boots the real game headless through its native entries: fixed 1/60 s frames, a recording
// host channel and audio backend, a temp writable directory, the built resources and, when asked,
// the real renderer on a headless GL context.
class GameHarness {
  public:
    struct Options {
        int width = 640;
        int height = 960;
        bool draw = false;       // make a GL context and renderer
        unsigned drawEvery = 0;  // with draw: also draw every Nth frame (0: only screenshots)
        bool prefetch = false;   // start decoding the first screen's pictures first, as the hosts do
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Time.
    void frames(int n);
    void advance(double seconds);
    double now() const { return engine::Director::shared().totalTime(); }

    // Touches in window points, origin bottom-left. Each runs the frames it needs:
    // tap = down, a frame, up, a frame; drag = down, a frame, one frame per move, up, a frame.
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps);

    // The host's side: a callback as the host would send it, or any text.
    void host(const std::string& name, const std::string& paramsJson = "");
    void receive(const std::string& text);
    // Messages the game sent, as JSON text, and just their names.
    const std::vector<std::string>& messages() const { return messages_; }
    std::vector<std::string> messageNames() const;
    void clearMessages() { messages_.clear(); }

    // Audio calls so far ("T effect FILE", ...), and the files of the effects only.
    const std::vector<std::string>& sounds() const;
    std::vector<std::string> effects() const;
    void clearSounds();
    // Game times, less `from`, at which an effect file was played.
    std::vector<double> effectTimes(const std::string& file, double from = 0) const;
    // True while the baby's closed-eyes overlay shows.
    static bool eyesClosed(CharacterLayer* baby);
    engine::RecordingAudioBackend& audio() const { return *audio_; }

    const std::vector<std::string>& log() const { return log_; }
    bool logged(const std::string& line) const;
    void clearLog() { log_.clear(); }

    engine::UserDefault& settings() const { return engine::UserDefault::shared(); }
    const testing_support::TempDir& writableDir() const { return dir_; }

    // The running scene's layer (the incoming one while a transition runs), or null.
    template <class T>
    T* runningLayer() const {
        engine::Scene* scene = runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front().get());
    }
    engine::Scene* runningScene() const;
    // Puts a scene on screen with no transition of its own (after one that runs), as a test's
    // starting point.
    void show(engine::Scene* scene);

    // Draws the current frame and saves it as a PNG; false without a renderer.
    bool screenshot(const std::string& path);
    // Draws the current frame into `frame` (RGBA, rows from the top), sparing the PNG round trip
    // for tests that only look at the pixels; false without a renderer.
    bool drawFrame(engine::Image& frame);

  private:
    void boot();

    Options options_;
    testing_support::TempDir dir_{"harness"};
    bool drawing_ = false;
    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio engine
    std::vector<std::string> messages_;
    std::vector<std::string> log_;
    engine::Log::Sink oldSink_;
};

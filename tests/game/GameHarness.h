#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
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
class GameHarness;

// Thrown, and so reported by gtest with its message, when a test uses a screen that is gone.
class ScreenGone : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A screen's layer as a test keeps it across frames. Each use checks, by address alone, that the
// director still holds it (running, moving in or out, or paused underneath); when a fault has
// changed the screen the test fails with a message naming the screen instead of following a
// stale pointer.
template <class T>
class ScreenRef {
  public:
    ScreenRef() = default;
    ScreenRef(const GameHarness* game, T* layer) : game_(game), layer_(layer) {}
    T* get() const;
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    friend void PrintTo(const ScreenRef& ref, std::ostream* os) { *os << static_cast<const void*>(ref.layer_); }

  private:
    const GameHarness* game_ = nullptr;
    T* layer_ = nullptr;
};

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
    // With this writable folder instead of one of its own, so that what a game keeps there (the
    // settings, the kept programs and pictures) outlives it.
    GameHarness(Options options, std::string writable);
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
    // The running screen's layer, which must be a T: otherwise the test fails (ScreenGone) with a
    // message naming both screens.
    template <class T>
    ScreenRef<T> screen() const {
        T* layer = runningLayer<T>();
        if (!layer)
            throw ScreenGone("expected the screen " + className(typeid(T)) + ", but " + runningName() + " runs");
        return {this, layer};
    }
    // Whether the director still holds this layer as a screen; compares addresses only.
    bool holds(const engine::Node* layer) const;
    // The running screen's class name ("nothing" before any).
    static std::string runningName();
    static std::string className(const std::type_info& type);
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
    std::string writable_;
    testing_support::TempDir dir_{"harness"};
    bool drawing_ = false;
    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio engine
    std::vector<std::string> messages_;
    std::vector<std::string> log_;
    engine::Log::Sink oldSink_;
};

template <class T>
T* ScreenRef<T>::get() const {
    if (!layer_ || !game_) throw ScreenGone("no " + GameHarness::className(typeid(T)) + " screen was looked up");
    if (!game_->holds(layer_))
        throw ScreenGone("the " + GameHarness::className(typeid(T)) + " screen the test holds is gone; " +
                         GameHarness::runningName() + " runs");
    return layer_;
}

/*
 * Runs the game inside a test process through its native entries and keeps what it sends out.
 * Booting shuts down the game that ran before, installs callbacks that append log lines, dialogs
 * and host messages to this object, brings up the surface and runs one frame. From then on time
 * passes only when a method runs frames, so touches and scene changes go through the frame loop.
 * The queries read the collected lines or ask the shared director. Director, audio engine, log and
 * settings belong to the whole process, so harnesses must live one after another, not side by
 * side.
 */
#include "GameHarness.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

#include "CharacterLayer.h"
#include "bridge/PlatformBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Renderer.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options) {
    boot();
}

GameHarness::GameHarness(Options options, std::string writable) : options_(options), writable_(std::move(writable)) {
    boot();
}

void GameHarness::boot() {
    Sudsy_shutdown();
    FileUtils::setWritablePath(writable_.empty() ? dir_.dir() : writable_);
    UserDefault::resetShared();
    // Every game starts as a freshly launched process would: the shower's water (the engine's
    // shared random source) and the game's unseeded lrand48 picks come out the same each time,
    // whichever tests ran before in this process.
    Random::shared().seed(1);
    unsigned short unseeded[3] = {0, 0, 0};
    seed48(unseeded);
    // The sink goes in before the game starts, so lines logged while booting are kept too. It
    // captures this object, so the destructor has to put the old one back.
    oldSink_ = Log::setSink([this](const std::string& line) { log_.push_back(line); });
    auto audio = std::make_unique<RecordingAudioBackend>([] { return Director::shared().totalTime(); });
    // Taken before the move below empties the unique_ptr. The pointer stays good only while the
    // audio engine keeps this backend.
    audio_ = audio.get();
    AudioEngine::shared().setBackend(std::move(audio));
    MessageBox::setHandler(
        [this](const std::string& text, const std::string& title) { log_.push_back("dialog: " + title + "|" + text); });
    if (options_.prefetch) Sudsy_prefetchFirstScreen(options_.width, options_.height);
    // Stays false when no context could be made, and screenshot() and drawFrame() then return
    // false.
    drawing_ = options_.draw && Sudsy_makeHeadlessContext(options_.width, options_.height);
    Sudsy_onLoad(nullptr);
    Sudsy_setHostReceive(
        [](const char* json, void* self) { static_cast<GameHarness*>(self)->messages_.push_back(json); }, this);
    Sudsy_surfaceCreated(options_.width, options_.height);
    Sudsy_setDrawEveryNthFrame(drawing_ ? static_cast<int32_t>(options_.drawEvery) : 0);
    frames(1);  // the first scene enters
}

GameHarness::~GameHarness() {
    // The game goes first, while the callbacks it may still call point at a live object. The
    // backend, handler and sink are replaced afterwards, before the members they write to are
    // destroyed.
    Sudsy_shutdown();
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    MessageBox::setHandler(nullptr);
    Log::setSink(oldSink_);
    FileUtils::setWritablePath("");
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i)
        Sudsy_frame(kFrame);
}

void GameHarness::advance(double seconds) {
    // Rounds to whole frames: 0.75 s gives 45, and less than half a frame gives none.
    frames(static_cast<int>(std::lround(seconds * 60)));
}

void GameHarness::down(float x, float y) {
    Director::shared().touchDispatcher().queueDown({x, y});
    frames(1);
}

void GameHarness::move(float x, float y) {
    Director::shared().touchDispatcher().queueMove({x, y});
    frames(1);
}

void GameHarness::up(float x, float y) {
    Director::shared().touchDispatcher().queueUp({x, y});
    frames(1);
}

void GameHarness::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void GameHarness::drag(float x1, float y1, float x2, float y2, int steps) {
    down(x1, y1);
    // The last move already lands on the end point: four steps from 0 to 100 go to 25, 50, 75 and
    // 100. With zero steps the loop, and so the division, is skipped.
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / steps;
        move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    up(x2, y2);
}

void GameHarness::host(const std::string& name, const std::string& paramsJson) {
    std::string text = "{\"calling_method_name\":\"" + name + "\"";
    // The parameters are spliced in as they are, so they must be a complete JSON value; the name
    // isn't escaped either.
    if (!paramsJson.empty()) text += ",\"calling_method_params\":" + paramsJson;
    receive(text + "}");
}

void GameHarness::receive(const std::string& text) {
    Sudsy_receiveMessage(text.c_str());
}

std::vector<std::string> GameHarness::messageNames() const {
    std::vector<std::string> names;
    for (const std::string& m : messages_) {
        const std::string key = "\"calling_method_name\":\"";
        size_t at = m.find(key);
        // Messages without the key are left out, so the result can be shorter than messages() and
        // their indexes need not match.
        if (at == std::string::npos) continue;
        at += key.size();
        names.push_back(m.substr(at, m.find('"', at) - at));
    }
    return names;
}

const std::vector<std::string>& GameHarness::sounds() const {
    return audio_->lines();
}

std::vector<std::string> GameHarness::effects() const {
    std::vector<std::string> out;
    for (const std::string& line : audio_->lines()) {
        size_t at = line.find(" effect ");
        // The marker with both its spaces is 8 characters long, so the file name starts at + 8.
        if (at != std::string::npos) out.push_back(line.substr(at + 8));
    }
    return out;
}

void GameHarness::clearSounds() {
    audio_->clear();
}

bool GameHarness::logged(const std::string& line) const {
    for (const std::string& l : log_) {
        if (l == line) return true;
    }
    return false;
}

bool GameHarness::holds(const Node* layer) const {
    std::vector<Scene*> scenes;
    Scene* running = Director::shared().runningScene();
    scenes.push_back(running);
    // During a transition the screens hang under its two inner scenes, not under the transition
    // itself. A null running scene fails the cast and is skipped below.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) {
        scenes.push_back(t->inScene());
        scenes.push_back(t->outScene());
    }
    for (const RefPtr<Scene>& s : Director::shared().sceneStack())
        scenes.push_back(s.get());
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (const RefPtr<Node>& child : scene->children()) {
            // Compares the pointer without following it, so a layer already destroyed can be asked
            // about.
            if (child.get() == layer) return true;
        }
    }
    return false;
}

std::string GameHarness::runningName() {
    std::string name = Sudsy_runningScreen();
    return name.empty() ? "nothing" : name;
}

std::string GameHarness::className(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // the string; free accepts the null of a failed call.
    std::free(plain);
    return name;
}

Scene* GameHarness::runningScene() const {
    Scene* scene = Director::shared().runningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) return t->inScene();
    return scene;
}

void GameHarness::show(Scene* scene) {
    // A change asked for during a transition waits for it to end.
    RefPtr<Scene> wanted(scene);
    Director::shared().replaceScene(scene);
    // Gives up after 600 frames, ten seconds of game time, without reporting it, so a scene that
    // never arrives can't hang the test.
    for (int i = 0; i < 600 && runningScene() != wanted.get(); ++i)
        frames(1);
}

bool GameHarness::screenshot(const std::string& path) {
    return drawing_ && Sudsy_saveScreenshot(path.c_str());
}

bool GameHarness::drawFrame(Image& frame) {
    Renderer* renderer = Director::shared().renderer();
    if (!drawing_ || !renderer) return false;
    // Draws explicitly, because with drawEvery at 0 the frames themselves draw nothing to read
    // back.
    Director::shared().drawScene();
    frame.pixels = renderer->readPixels();
    frame.width = renderer->frameWidth();
    frame.height = renderer->frameHeight();
    return !frame.empty();
}

std::vector<double> GameHarness::effectTimes(const std::string& file, double from) const {
    std::vector<double> out;
    for (const std::string& line : audio_->lines()) {
        // The leading marker makes the whole name match: "pop.mp3" doesn't find "bigpop.mp3". stod
        // reads the time at the start of the line and stops at the space.
        if (line.ends_with(" effect " + file)) out.push_back(std::stod(line) - from);
    }
    return out;
}

bool GameHarness::eyesClosed(CharacterLayer* baby) {
    // A null baby or a missing overlay counts as open eyes.
    Node* eyes = baby ? baby->bodyContainer->getChildByTag(CharacterLayer::kClosedEyesTag) : nullptr;
    return eyes && eyes->isVisible();
}

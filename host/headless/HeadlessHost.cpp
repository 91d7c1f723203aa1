/*
 * Turns script commands into calls of the game's Sudsy_ entries and writes down what comes back.
 * start() opens the files, installs the log, sound, dialog and message receivers, and then starts
 * the game; execute() feeds it commands, and touches and waits advance it through frame(). Time is
 * counted in frames, not read from a clock, so the pace of the machine does not change it. The
 * receivers write through the file pointers kept here, so shutdown() must end the game and detach
 * the log and dialog receivers before it closes the files.
 */
#include "host/headless/HeadlessHost.h"

#include <jansson.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "host/headless/Monkey.h"
#include "jni/NativeEntries.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

double gameTime() {
    return Sudsy_gameTime();
}

// Jansson refuses text that is not valid UTF-8; the result is then an empty JSON string, so the
// record around it stays valid JSON. JSON_ENCODE_ANY is needed because a bare string is neither an
// object nor an array.
std::string quoted(const std::string& text) {
    json_t* s = json_stringn(text.data(), text.size());
    char* out = s ? json_dumps(s, JSON_ENCODE_ANY | JSON_COMPACT) : nullptr;
    std::string result = out ? out : "\"\"";
    std::free(out);
    json_decref(s);
    return result;
}

}  // namespace

HeadlessHost::HeadlessHost(const HostOptions& options, const Script& script) : options_(options), script_(script) {
    // The game reads a relative file name as one of its resources, so its folders are absolute.
    out_ = FileUtils::absoluteDirectory(options_.outDir);
    // File names are appended to out_ directly, so it has to end in a slash.
    if (!out_.empty() && out_.back() != '/') out_ += '/';
}

HeadlessHost::~HeadlessHost() {
    shutdown();
}

bool HeadlessHost::openOutputs() {
    if (!FileUtils::makeDirectories(out_, 0755)) return false;
    messages_ = std::fopen((out_ + "messages.jsonl").c_str(), "w");
    dialogs_ = std::fopen((out_ + "dialogs.log").c_str(), "w");
    log_ = std::fopen((out_ + "log.txt").c_str(), "w");
    // All three must be open, since the receivers write to them without a check.
    return messages_ && dialogs_ && log_;
}

int HeadlessHost::run() {
    if (!start()) return 1;
    // Tests whether a seed was given, not its value: seed 0 also starts random play.
    if (options_.monkeySeed) {
        playMonkey();
    } else {
        play(script_);
    }
    shutdown();
    return 0;
}

void HeadlessHost::play(const Script& script) {
    for (const ScriptCommand& c : script.commands())
        execute(c);
}

bool HeadlessHost::start() {
    if (!openOutputs()) {
        std::fprintf(stderr, "sudsy: cannot write into %s\n", out_.c_str());
        return false;
    }
    std::string writable = options_.writableDir.empty() ? out_ + "data/" : options_.writableDir;
    FileUtils::setWritablePath(writable);
    if (!options_.resources.empty()) {
        FileUtils::setResourceRoot(options_.resources);
        FileUtils::setHdResourceRoot("");
    }
    Log::setSink([this](const std::string& line) {
        std::fprintf(log_, "%s\n", line.c_str());
        // Flushed line by line, so the lines before a crash are still in the file.
        std::fflush(log_);
        if (options_.verbose) std::fprintf(stderr, "%s\n", line.c_str());
    });
    Log::debug("[host] resources %s", FileUtils::resourceRoot().c_str());
    AudioEngine::shared().setBackend(std::make_unique<RecordingAudioBackend>(gameTime, out_ + "sounds.log"));
    MessageBox::setHandler([this](const std::string& text, const std::string& title) {
        std::fprintf(dialogs_, "%.3f %s|%s\n", gameTime(), title.c_str(), text.c_str());
        std::fflush(dialogs_);
    });
    // Made before the game is loaded, because recordMessage() uses policy_ unchecked as soon as a
    // message arrives.
    policy_ = std::make_unique<HostPolicy>(options_, *this, out_ + "gallery/");

    // English unless asked: a script's records must not depend on the machine's locale.
    Sudsy_setLanguage(options_.language.c_str());
    // An option that was not given leaves the game's own setting alone; one given as false is
    // still applied.
    if (options_.musicOn) Sudsy_setMusicOn(*options_.musicOn);
    if (options_.soundsOn) Sudsy_setSoundsOn(*options_.soundsOn);
    Sudsy_prefetchFirstScreen(options_.width, options_.height);
    drawing_ = Sudsy_makeHeadlessContext(options_.width, options_.height) != 0;
    if (!drawing_) Log::tagged("host", "no GL context: screenshots will not be written");

    Sudsy_onLoad(this);
    Sudsy_setHostReceive([](const char* json, void* self) { static_cast<HeadlessHost*>(self)->recordMessage(json); },
                         this);
    Sudsy_surfaceCreated(options_.width, options_.height);
    Sudsy_setDrawEveryNthFrame(0);  // frames are drawn for screenshots only
    // Set last: until here shutdown() does nothing.
    running_ = true;
    return true;
}

void HeadlessHost::recordMessage(const std::string& json) {
    // The message is stored as a string inside the record: {"a":1} at 1.5 s becomes {"t": 1.500,
    // "text": "{\"a\":1}"}. It is written before the policy acts on it.
    std::fprintf(messages_, "{\"t\": %.3f, \"text\": %s}\n", gameTime(), quoted(json).c_str());
    std::fflush(messages_);
    policy_->onMessage(json, hostTime_);
}

void HeadlessHost::openPage(const std::string& url) {
    Log::tagged("host", "would open %s", url.c_str());
}

void HeadlessHost::frame() {
    // The policy gets the time before this frame, 0 on the first one; the watcher runs last and
    // sees the finished frame.
    policy_->update(hostTime_);
    Sudsy_frame(kFrame);
    hostTime_ += kFrame;
    if (watcher_) watcher_();
}

void HeadlessHost::touch(int phase, float x, float y) {
    // Scripts give points with the origin at the bottom-left; the entries take surface pixels.
    float top = static_cast<float>(options_.height) - y;
    if (phase == 0) Sudsy_touchDown(x, top);
    if (phase == 1) Sudsy_touchMove(x, top);
    if (phase == 2) Sudsy_touchUp(x, top);
    // Each touch takes a frame of its own, so a tap lasts two frames and the game never gets down
    // and up in the same one.
    frame();
}

void HeadlessHost::execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            // Rounded to whole frames: 0.5 s runs 30, and 0.005 s (0.3 of a frame) runs none.
            for (long i = 0, n = std::lround(c.seconds * 60); i < n; ++i)
                frame();
            break;
        case Kind::Tap:
            touch(0, c.x1, c.y1);
            touch(2, c.x1, c.y1);
            break;
        case Kind::Down:
            touch(0, c.x1, c.y1);
            break;
        case Kind::Move:
            touch(1, c.x1, c.y1);
            break;
        case Kind::Up:
            touch(2, c.x1, c.y1);
            break;
        case Kind::Drag:
            touch(0, c.x1, c.y1);
            // With 4 steps from x 100 to 200 the moves land on 125, 150, 175 and 200, so the touch
            // is already at its end when it lifts; the whole drag takes 6 frames. With 0 steps
            // there is no move and no division.
            for (int i = 1; i <= c.steps; ++i) {
                float f = static_cast<float>(i) / c.steps;
                touch(1, c.x1 + (c.x2 - c.x1) * f, c.y1 + (c.y2 - c.y1) * f);
            }
            touch(2, c.x2, c.y2);
            break;
        case Kind::Host: {
            std::string text = "{\"calling_method_name\":" + quoted(c.text);
            // The params are pasted in as raw JSON, while the name is quoted.
            if (!c.params.empty()) text += ",\"calling_method_params\":" + c.params;
            Sudsy_receiveMessage((text + "}").c_str());
            break;
        }
        case Kind::Receive:
            // Sent exactly as it stands, so malformed text reaches the game too. Like the other
            // commands below, it runs no frame itself.
            Sudsy_receiveMessage(c.text.c_str());
            break;
        case Kind::Background:
            Sudsy_enterBackground();
            break;
        case Kind::Foreground:
            Sudsy_enterForeground();
            break;
        case Kind::Shot:
            shot(c.text);
            break;
    }
}

void HeadlessHost::playMonkey() {
    uint32_t seed = *options_.monkeySeed;
    Monkey monkey(seed, options_.width, options_.height, options_.bannerHeight);
    for (int i = 1; i <= options_.monkeyEvents; ++i) {
        // Asked anew for each event, because the one before may have changed the screen and the
        // next touches are aimed by it.
        std::string screen = Sudsy_runningScreen();
        monkey.saw(screen);
        // Where a run went wrong: the event number with the seed replays it.
        Log::tagged("monkey", "event %d on %s", i, screen.c_str());
        for (const ScriptCommand& c : monkey.next(screen))
            execute(c);
    }
    // The last event may have opened a new screen, which the loop had no further turn to note.
    monkey.saw(Sudsy_runningScreen());
    shot("monkey-end.png");
    // A crash ends the process before this line, so a line printed always counts none.
    std::printf("monkey: seed %u, %d events, %s, crashes 0\n", seed, options_.monkeyEvents, monkey.reached().c_str());
    std::fflush(stdout);
}

void HeadlessHost::shot(const std::string& name) {
    // Without a GL context the shot is skipped and the run goes on.
    if (drawing_) Sudsy_saveScreenshot((out_ + name).c_str());
}

void HeadlessHost::shutdown() {
    // run() and then the destructor both come here; the second call must not end the game again.
    if (!running_) return;
    running_ = false;
    // The game ends while the files and receivers are still in place, so what it reports on its
    // way out is recorded.
    Sudsy_shutdown();
    AudioEngine::shared().setBackend(std::make_unique<NullAudioBackend>());
    MessageBox::setHandler(nullptr);
    // The sink writes to log_, so it has to go before the file is closed.
    Log::setSink(nullptr);
    for (std::FILE* f : {messages_, dialogs_, log_}) {
        if (f) std::fclose(f);
    }
    messages_ = dialogs_ = log_ = nullptr;
}

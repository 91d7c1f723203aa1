// The whole game, driven as a host drives it through the native entries, must take any host
// message at any moment of play without harm. The input is a little play script, one step a line:
//   tap P          a tap at known place P (the buttons and tools of every screen)
//   drag P Q N     a drag from place P to place Q in N moves, one a frame
//   wait N         N frames of 1/60 s
//   msg TEXT       TEXT, as it stands, to the message-receive entry
//   cb C TEXT      catalogue callback C with "bundleid" = TEXT, as the host would send it
//   bg             to the background and back
// A new game from the privacy notice (no settings) for every input would spend most of the time
// starting games, so one game lives on through kInputsPerGame inputs, each going on from where
// the last one left it. Nothing is drawn, so the game's pictures are never decoded, only their
// sizes read. A crash may thus need the inputs before it: the same run (same seed, same
// seeds) repeats it exactly, and fuzz-run.sh tries the crashing input alone on a new game.
#include <jansson.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "jni/NativeEntries.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60;
// Five seconds of play per input at most: longer plays are spread over several inputs.
constexpr int kMaxFramesPerInput = 300;
constexpr int kInputsPerGame = 256;

struct Place {
    float x, y;  // window pixels, origin bottom-left, as the play scripts write them
};
// The buttons and tool spots of every screen at 640x960, from the privacy notice to the photo.
constexpr Place kPlaces[] = {
    {320, 80},  {100, 490}, {128, 384}, {192, 211}, {160, 600}, {77, 150},  {576, 120}, {100, 120},
    {280, 130}, {530, 80},  {300, 560}, {330, 600}, {200, 500}, {400, 500}, {563, 787}, {100, 85},
    {300, 480}, {340, 500}, {220, 140}, {380, 80},  {200, 300}, {400, 300}, {550, 80},  {461, 376},
    {289, 354}, {248, 368}, {347, 292}, {353, 384}, {411, 321}, {80, 710},  {470, 730}, {80, 580},
    {320, 730}, {569, 481}, {520, 690}, {64, 816},  {320, 115}, {320, 480},
};
constexpr const char* kCallbacks[] = {"returnFromBanner", "returnFromAD", "restartAlertCallBack"};

class Game {
  public:
    explicit Game(const std::string& dir) {
        std::error_code ignored;  // a folder that cannot be emptied is no fault of the game
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::create_directories(dir, ignored);
        engine::FileUtils::setWritablePath(dir);
        Sudsy_onLoad(nullptr);
        Sudsy_setHostReceive(checkSent, nullptr);
        Sudsy_surfaceCreated(kWidth, kHeight);
        Sudsy_setDrawEveryNthFrame(0);
        frames(1);
    }
    ~Game() { Sudsy_shutdown(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void startInput() { framesLeft_ = kMaxFramesPerInput; }
    void frames(long n) {
        for (long i = 0; i < n && framesLeft_ > 0; ++i, --framesLeft_)
            Sudsy_frame(kFrame);
    }
    void touch(int phase, const Place& p) {
        if (phase == 0) Sudsy_touchDown(p.x, kHeight - p.y);
        if (phase == 1) Sudsy_touchMove(p.x, kHeight - p.y);
        if (phase == 2) Sudsy_touchUp(p.x, kHeight - p.y);
        frames(1);
    }
    void tap(const Place& p) {
        touch(0, p);
        touch(2, p);
    }
    void drag(const Place& from, const Place& to, long steps) {
        touch(0, from);
        for (long i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        touch(2, to);
    }
    void callback(const char* name, const std::string& bundleId) {
        json_t* root = json_pack("{s:s, s:{s:s%}}", "calling_method_name", name, "calling_method_params", "bundleid",
                                 bundleId.data(), bundleId.size());
        if (!root) return;  // not UTF-8: a host could not have sent it as a JSON string
        char* text = json_dumps(root, JSON_COMPACT);
        json_decref(root);
        if (text) Sudsy_receiveMessage(text);
        std::free(text);
    }
    bool outOfTime() const { return framesLeft_ <= 0; }

  private:
    // Whatever the game sends its host is one JSON object naming a message.
    static void checkSent(const char* json, void*) {
        json_t* root = json_loads(json, 0, nullptr);
        if (!json_string_value(json_object_get(root, "calling_method_name"))) __builtin_trap();
        json_decref(root);
    }

    long framesLeft_ = kMaxFramesPerInput;
};

const Place& place(long n) {
    constexpr long count = sizeof kPlaces / sizeof kPlaces[0];
    return kPlaces[((n % count) + count) % count];
}

void setUpOnce() {
    static bool done = [] {
        engine::Log::setSink([](const std::string&) {});
        engine::MessageBox::setHandler([](const std::string&, const std::string&) {});
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::NullAudioBackend>());
        return true;
    }();
    (void)done;
}

// The game the inputs play. Never destroyed: ending it during exit would run after the engine's
// own singletons are gone.
Game& gameForNextInput() {
    static const std::string dir = fuzzFolder("receive");
    static auto* game = new std::optional<Game>();
    static int inputs = 0;
    if (inputs++ % kInputsPerGame == 0) {
        game->reset();  // the old game ends before the new one starts
        game->emplace(dir);
    }
    (*game)->startInput();
    return **game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    Game& game = gameForNextInput();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line) && !game.outOfTime();) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        long a = 0, b = 0, c = 0;
        if (step == "tap" && words >> a) {
            game.tap(place(a));
        } else if (step == "drag" && words >> a >> b >> c) {
            game.drag(place(a), place(b), std::clamp(c, 1L, 300L));
        } else if (step == "wait" && words >> a) {
            game.frames(std::clamp(a, 0L, static_cast<long>(kMaxFramesPerInput)));
        } else if (step == "msg") {
            Sudsy_receiveMessage(line.substr(std::min(line.size(), line.find("msg") + 4)).c_str());
            game.frames(1);
        } else if (step == "cb" && words >> a) {
            std::string text;
            std::getline(words >> std::ws, text);
            game.callback(kCallbacks[static_cast<unsigned long>(a) % std::size(kCallbacks)], text);
            game.frames(1);
        } else if (step == "bg") {
            Sudsy_enterBackground();
            game.frames(1);
            Sudsy_enterForeground();
            game.frames(1);
        }
    }
    return 0;
}

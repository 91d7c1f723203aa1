/*
 * Builds a `HostOverlay` whose callbacks lead to the game's native entries, a millisecond clock
 * turned into seconds and a notice read from the resources. The notice function is handed over
 * uncalled, so its file is read only when the overlay asks for it.
 */
#include "host/window/WindowOverlay.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "jni/NativeEntries.h"

using engine::FileUtils;
using engine::Log;

namespace {

// A file that cannot be opened leaves `in` failed and gives an empty string, just as an empty file
// does; the caller treats both alike.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "";
}

// The notice shipped with the resources, or its one-line gist when the file cannot be read.
std::string privacyNotice() {
    std::string path = FileUtils::fullPathForResource("host/privacy.txt");
    std::string text = readText(path);
    // The catalogues hold the whole notice, as the file has it less its last line end.
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    // Text of blanks alone is empty by now: `find_last_not_of` gives `npos`, and `npos + 1` wraps
    // to 0, so `erase` removed everything.
    if (!text.empty()) return engine::tr(text);
    Log::tagged("host", "cannot read %s; showing the short notice", path.c_str());
    return engine::tr("Sudsy collects nothing and sends nothing anywhere.");
}

}  // namespace

std::unique_ptr<HostOverlay> WindowOverlay::make(int width, int height,
                                                 std::function<void(const std::string&)> openPage) {
    HostOverlay::Game game{Sudsy_touchDown, Sudsy_touchMove, Sudsy_touchUp, Sudsy_touchCancel};
    // The values are matched to the fields by position, so their order must follow the struct's.
    // The two switch readers answer 1 off the drawing thread, whatever is stored.
    HostOverlay::Services services{std::move(openPage),
                                   [] { return Sudsy_musicOn() != 0; },
                                   [] { return Sudsy_soundsOn() != 0; },
                                   [](bool on) { Sudsy_setMusicOn(on ? 1 : 0); },
                                   [](bool on) { Sudsy_setSoundsOn(on ? 1 : 0); },
                                   privacyNotice,
                                   [] { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }};
    std::random_device seed;
    return std::make_unique<HostOverlay>(width, height, game, services, seed());
}

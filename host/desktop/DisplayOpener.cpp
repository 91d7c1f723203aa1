/*
 * Starts SDL's video only on a display the environment names, and otherwise builds a one-line
 * reason. The driver and display variables are read first and decide which driver SDL may try. If
 * SDL fails, or starts a driver that shows nothing, each named display is checked by looking for
 * its socket, which tells a server that is not running from one that refused the game.
 */
#include "host/desktop/DisplayOpener.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace {

const char* kHeadlessHint = "To play without a window use --headless.";

// Unset and empty variables both come back as "", so callers need only test empty().
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool isSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Why an X display could not be opened, as far as can be seen from here.
std::string xReason(const std::string& display) {
    size_t colon = display.rfind(':');
    if (colon == std::string::npos) return "not a display name like :0";
    std::string host = display.substr(0, colon);
    // The screen number after the dot is not part of the socket's name: ":0.1" gives "0". With no
    // dot the length wraps to a huge count, which substr cuts at the end, so ":1" gives "1".
    std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (!host.empty() && host != "unix") return "no X server answered at " + display;
    std::string socket = "/tmp/.X11-unix/X" + number;
    if (!isSocket(socket)) return "no X server is listening on " + socket;
    return "the X server on " + socket + " did not let the game in";
}

// `display` must not be empty, since front() reads its first character. An absolute path is the
// socket itself; any other name is looked up under XDG_RUNTIME_DIR.
std::string waylandReason(const std::string& display) {
    std::string socket = display;
    if (socket.front() != '/') {
        std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "XDG_RUNTIME_DIR is not set, so its socket cannot be found";
        socket = runtime + "/" + display;
    }
    if (!isSocket(socket)) return "no Wayland compositor is listening on " + socket;
    return "the Wayland compositor on " + socket + " did not let the game in";
}

}  // namespace

bool DisplayOpener::open(std::string& why) {
    std::string asked = env("SDL_VIDEODRIVER");
    std::string x = env("DISPLAY");
    std::string wayland = env("WAYLAND_DISPLAY");
    if (asked.empty() && x.empty() && wayland.empty()) {
        why = std::string("no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set). ") + kHeadlessHint;
        return false;
    }
    // Only what the environment names is tried: a fallback would either show nothing or report the
    // wrong server.
    if (asked.empty() && wayland.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (asked.empty() && x.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    std::string sdlError = started ? "" : SDL_GetError();
    std::string driver = started && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver asked for by name skips the offscreen and dummy test below, so asking for either of
    // them succeeds.
    if (!asked.empty()) {
        if (started) return true;
        why = "cannot start SDL's video driver '" + asked + "' (SDL_VIDEODRIVER): " + sdlError + ". " + kHeadlessHint;
        return false;
    }
    // SDL falls back to drivers that show nothing; a player would see no game.
    if (started && driver != "offscreen" && driver != "dummy") return true;
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::vector<std::string> tried;
    if (!x.empty()) tried.push_back("DISPLAY=" + x + " (" + xReason(x) + ")");
    if (!wayland.empty()) tried.push_back("WAYLAND_DISPLAY=" + wayland + " (" + waylandReason(wayland) + ")");
    // tried[0] exists: `asked` is empty here, and the first check has already returned when both
    // display names were empty too.
    why = "cannot open the display " + tried[0];
    if (tried.size() > 1) why += " nor " + tried[1];
    if (!sdlError.empty()) why += "; SDL says: " + sdlError;
    why += ". " + std::string(kHeadlessHint);
    return false;
}

// The desktop game started where no display can be opened: it ends at once with one line that
// names the display it tried and why that failed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A local X display number nothing listens on.
std::string freeDisplay() {
    for (int n = 4321;; ++n) {
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
    }
}

TEST(DisplayMessageTest, NoDisplayIsOneLineNamingWhatWasTriedAndWhy) {
    testing_support::TempDir dir("display");
    const std::string x = freeDisplay();
    const std::string runtime = dir.path().string();
    struct Case {
        std::string env;                       // what is set besides XDG_RUNTIME_DIR
        std::vector<std::string> said, never;  // parts of the line, and what it must not claim
    };
    const Case cases[] = {
        {"DISPLAY=" + x,
         {"cannot open the display DISPLAY=" + x, "no X server is listening on /tmp/.X11-unix/X" + x.substr(1),
          "SDL says: x11 not available", "--headless"},
         {"not set", "WAYLAND"}},
        {"WAYLAND_DISPLAY=sudsy-none",
         {"WAYLAND_DISPLAY=sudsy-none", "no Wayland compositor is listening on " + runtime + "/sudsy-none"},
         {"not set", "DISPLAY=:"}},
        {"DISPLAY=" + x + " WAYLAND_DISPLAY=sudsy-none",
         {"DISPLAY=" + x, "nor WAYLAND_DISPLAY=sudsy-none"},
         {"not set"}},
        {"", {"no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)"}, {}},
        {"SDL_VIDEODRIVER=sudsy-none", {"cannot start SDL's video driver 'sudsy-none' (SDL_VIDEODRIVER)"}, {}},
    };
    // Under the sanitizers, D-Bus (which SDL's video starts) keeps a little memory at exit that is
    // none of the game's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + noLeakCheck + "XDG_RUNTIME_DIR='" +
                          runtime + "' " + c.env + " '" + SUDSY_HOST_BINARY + "' --writable-dir '" + runtime +
                          "/data' 2> '" + runtime + "/err.txt'";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(runtime + "/err.txt");
        std::string err((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("sudsy: ", 0), 0u) << err;
        for (const std::string& part : c.said)
            EXPECT_NE(err.find(part), std::string::npos) << part << "\n" << err;
        for (const std::string& part : c.never)
            EXPECT_EQ(err.find(part), std::string::npos) << part << "\n" << err;
    }
}

}  // namespace

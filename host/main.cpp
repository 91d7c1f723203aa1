/*
 * Reads the command line, makes sure the game's resources can be found, then hands the process to
 * the headless or the desktop host, whose run() result becomes the exit code. A missing folder, or
 * no installed resources, is reported on stderr and ends the program with 1 before a host is
 * built.
 */
#include <cstdio>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "host/common/HostLaunch.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ResourceFinder.h"
#include "host/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    HostLaunch launch;
    // False does not always mean failure: with status 0 the message is ordinary output for stdout,
    // with another status it is an error.
    if (!launch.prepare(argc, argv)) {
        if (launch.status() == 0) {
            std::fputs(launch.message().c_str(), stdout);
        } else {
            std::fprintf(stderr, "sudsy: %s\n", launch.message().c_str());
        }
        return launch.status();
    }
    // --resources names the folder (its broken or missing pictures draw as placeholders);
    // otherwise the installed game finds its own.
    const std::string& given = launch.options().resources;
    if (!given.empty() && !std::filesystem::is_directory(given)) {
        std::fprintf(stderr, "sudsy: --resources %s: no such folder\n", given.c_str());
        return 1;
    }
    // The resource roots are set only in this branch, and before a host is built.
    if (given.empty()) {
        ResourceFinder finder;
        if (!finder.find()) {
            std::string places;
            for (const std::string& d : finder.looked())
                places += "\n  " + d;
            std::fprintf(stderr,
                         "sudsy: the game's pictures and sounds are not in any of:%s\n"
                         "Build them with 'make' (or 'cmake --build build'), install with 'cmake --install build', "
                         "or name the folder with --resources DIR.\n",
                         places.c_str());
            return 1;
        }
        engine::FileUtils::setResourceRoot(finder.root());
        engine::FileUtils::setHdResourceRoot(finder.hdRoot());
    }
    if (launch.options().headless) return HeadlessHost(launch.options(), launch.script()).run();
    return DesktopHost(launch.options()).run();
}

#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "host/common/HostLaunch.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ResourceFinder.h"
#include "host/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    HostLaunch launch;
    if (!launch.prepare(argc, argv)) {
        if (launch.status() == 0) {
            std::fputs(launch.message().c_str(), stdout);
        } else {
            std::fprintf(stderr, "sudsy: %s\n", launch.message().c_str());
        }
        return launch.status();
    }
    // --resources names the folder; otherwise the installed game finds its own.
    if (launch.options().resources.empty()) {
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

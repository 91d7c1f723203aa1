#include <cstdio>

#include "host/common/HostLaunch.h"
#include "host/desktop/DesktopHost.h"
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
    if (launch.options().headless) return HeadlessHost(launch.options(), launch.script()).run();
    return DesktopHost(launch.options()).run();
}

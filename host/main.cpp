#include <cstdio>
#include <string>

#include "host/common/HostOptions.h"
#include "host/desktop/DesktopHost.h"
#include "host/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        if (!error.empty()) std::fprintf(stderr, "sudsy: %s\n", error.c_str());
        std::fputs(HostOptions::usage(), stderr);
        return error.empty() ? 0 : 2;
    }
    if (options.headless) return HeadlessHost(options).run();
    return DesktopHost(options).run();
}

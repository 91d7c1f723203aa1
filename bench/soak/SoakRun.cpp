// A long session in one process: the game is played from the privacy notice to the selection
// screen, then a whole play-through (bath to photo and replay) again and again. It prints the
// resident memory, the open files and the live GL objects after 10 play-throughs and after the
// last, and fails when they are not steady.
//
//   sudsy-soak [PLAY_THROUGHS [OUT_DIR]]     (default 200 play-throughs)
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/GLDevice.h"
#include "host/common/HostOptions.h"
#include "host/common/Script.h"
#include "host/headless/HeadlessHost.h"
#include "jni/NativeEntries.h"

namespace {

// The address sanitizer holds freed memory back on purpose, so resident memory says nothing there;
// that build checks for leaks instead (at exit).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif
#else
constexpr bool kJudgeMemory = true;
#endif

struct Reading {
    double residentMiB = 0;
    int openFiles = 0;
    long glObjects = 0;
};

double residentMiB() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int openFiles() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

Reading read() {
    return {residentMiB(), openFiles(), engine::GLDevice::liveObjects()};
}

bool load(const char* name, Script& script) {
    std::string error;
    if (script.load(std::string(SUDSY_SOURCE_DIR) + "/tests/soak/" + name, error)) return true;
    std::fprintf(stderr, "sudsy-soak: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int playThroughs = argc > 1 ? std::atoi(argv[1]) : 200;
    if (playThroughs <= 10) {
        std::fprintf(stderr, "usage: sudsy-soak [PLAY_THROUGHS (more than 10) [OUT_DIR]]\n");
        return 2;
    }
    HostOptions options;
    options.headless = true;
    options.outDir = argc > 2 ? argv[2] : "soak-out";
    options.restartAnswer = true;
    Script toSelection, oneBaby;
    if (!load("to-selection.txt", toSelection) || !load("one-baby.txt", oneBaby)) return 2;

    HeadlessHost host(options, Script{});
    if (!host.start()) return 1;
    // Drawn once a second, so pictures go to GL and back as in a window, at a bearable cost.
    Sudsy_setDrawEveryNthFrame(60);
    host.play(toSelection);
    Reading early;
    for (int i = 1; i <= playThroughs; ++i) {
        host.play(oneBaby);
        if (i == 10) early = read();
    }
    Reading late = read();
    host.shutdown();

    // Growth allowed over the whole run: 2 MiB over 190 play-throughs, in proportion for fewer,
    // but never below what the allocator's page rounding gives from run to run.
    double allowed = std::max(0.5, 2.0 * (playThroughs - 10) / 190.0);
    double grown = late.residentMiB - early.residentMiB;
    std::printf(
        "soak: %d play-throughs, resident %.1f MiB after 10 and %.1f MiB after %d (%+.2f, allowed %.2f), "
        "open files %d -> %d, GL objects %ld -> %ld\n",
        playThroughs, early.residentMiB, late.residentMiB, playThroughs, grown, allowed, early.openFiles,
        late.openFiles, early.glObjects, late.glObjects);
    if (!kJudgeMemory) std::printf("soak: resident memory not judged under the address sanitizer\n");
    bool steady =
        (grown < allowed || !kJudgeMemory) && late.openFiles == early.openFiles && late.glObjects == early.glObjects;
    if (!steady) std::printf("soak: NOT steady\n");
    return steady ? 0 : 1;
}

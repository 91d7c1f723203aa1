/*
 * Makes the run's folder on the first successful call, keeps its path in a static string that
 * later calls return whatever target they name, and leaves its removal to an exit handler.
 */
#include "FuzzFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace {
std::string& folder() {
    static std::string dir;
    return dir;
}

void removeFolder() {
    std::error_code ignored;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
}
}  // namespace

std::string fuzzFolder(const char* target) {
    if (!folder().empty()) return folder();
    std::error_code ignored;  // a folder that cannot be emptied is no fault of the game
    if (const char* given = std::getenv("SUDSY_FUZZ_WRITABLE_DIR"); given && *given) {
        folder() = std::string(given) + "/";
        std::filesystem::remove_all(folder(), ignored);
        std::filesystem::create_directories(folder(), ignored);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sudsy-fuzz-" + target + "-XXXXXX";
        if (::mkdtemp(pattern.data())) folder() = pattern + "/";
    }
    // Registered after folder() has built its static string, so at exit removeFolder runs before
    // that string is destroyed.
    std::atexit(removeFolder);
    return folder();
}

// Any settings file must load as values or defaults, and be written back as valid settings.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

// Writes the input as a settings file, changes one value through a first store and reads it back
// through a second.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps runs side by side out of each other's folder.
    static const std::string dir = "/tmp/sudsy-fuzz-settings-" + std::to_string(::getpid()) + "/";
    static bool quiet = (engine::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = dir + "settings.json";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        engine::UserDefault store(path);
        store.getBoolForKey("scaleY");
        int ad = store.getIntegerForKey("adData");
        // Starts again at 0 after the largest int, since adding 1 there would overflow.
        store.setIntegerForKey("adData", ad == INT32_MAX ? 0 : ad + 1);
        store.flushIfDirty();
    }
    engine::UserDefault again(path);
    // A stored 0 reads as 0 with either default; 0 and then 5 means the key is missing.
    if (again.getIntegerForKey("adData") == 0 && again.getIntegerForKey("adData", 5) == 5) __builtin_trap();
    return 0;
}

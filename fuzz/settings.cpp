// Any settings file must load as values or defaults, and be written back as valid settings that
// load back to the same values: the writer never writes what the reader would refuse.
#include <jansson.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

namespace {

bool keptAside(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("settings.json.corrupt-")) return true;
    }
    return false;
}

// The same true/false and whole-number values under the same keys.
bool sameBoolsAndIntegers(json_t* a, json_t* b) {
    const char* key = nullptr;
    json_t* value = nullptr;
    size_t counted[2] = {0, 0};
    json_t* both[2] = {a, b};
    for (int side = 0; side < 2; ++side) {
        json_object_foreach(both[side], key, value) {
            if (!json_is_boolean(value) && !json_is_integer(value)) continue;
            ++counted[side];
            if (!json_equal(value, json_object_get(both[1 - side], key))) return false;
        }
    }
    return counted[0] == counted[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzzFolder("settings");
    static bool quiet = (engine::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove_all(e.path(), ignored);
    std::string path = dir + "settings.json";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    int next = 0;
    bool written = false;
    {
        UserDefault store(path);
        store.getBoolForKey("scaleY");
        int ad = store.getIntegerForKey("adData");
        next = ad == INT32_MAX ? 0 : ad + 1;
        store.setIntegerForKey("adData", next);
        written = store.flushIfDirty();
    }
    if (!written) return 0;  // the old file stays: nothing refused was written
    bool accepted = !keptAside(dir);
    if (std::filesystem::file_size(path) > UserDefault::kMaxFileBytes) __builtin_trap();

    // What was read, with the one change made, is what was written.
    json_t* rewritten = json_load_file(path.c_str(), 0, nullptr);
    if (!json_is_object(rewritten)) __builtin_trap();
    json_t* expected = accepted ? json_loadb(reinterpret_cast<const char*>(data), size, 0, nullptr) : json_object();
    json_object_set_new(expected, "adData", json_integer(next));
    // Everything, unless the file had to drop what the game does not read to stay in its limit.
    char* compact = json_dumps(expected, JSON_COMPACT);
    bool whole = compact && std::string(compact).size() + 1 <= UserDefault::kMaxFileBytes;
    std::free(compact);
    if (whole ? !json_equal(expected, rewritten) : !sameBoolsAndIntegers(expected, rewritten)) __builtin_trap();
    json_decref(expected);
    json_decref(rewritten);

    UserDefault again(path);
    if (again.getIntegerForKey("adData", next == 5 ? 6 : 5) != next) __builtin_trap();
    if (keptAside(dir) != !accepted) __builtin_trap();  // the rewritten file was accepted
    return 0;
}

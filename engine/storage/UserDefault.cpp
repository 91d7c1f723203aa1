#include "engine/storage/UserDefault.h"

#include <jansson.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<UserDefault>& sharedStore() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

// Larger than any settings file the game writes: something else, kept aside rather than rewritten.
constexpr long kMaxFileBytes = 64 * 1024;

}  // namespace

UserDefault& UserDefault::shared() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<UserDefault>(FileUtils::settingsPath() + "settings.json");
    return *store;
}

void UserDefault::resetShared() {
    auto& store = sharedStore();
    if (store) store->flushIfDirty();
    store.reset();
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

UserDefault::~UserDefault() {
    flushIfDirty();
    if (values_) json_decref(values_);
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    AtomicFile::removeLeftovers(path_);
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        values_ = json_object();
        return;
    }
    json_error_t err{};
    json_t* root = nullptr;
    if (std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) > kMaxFileBytes) {
        std::snprintf(err.text, sizeof err.text, "larger than %ld bytes", kMaxFileBytes);
    } else {
        std::rewind(f);
        root = json_loadf(f, 0, &err);
    }
    std::fclose(f);
    if (root && json_is_object(root)) {
        values_ = root;
        return;
    }
    if (root) {
        json_decref(root);
        std::snprintf(err.text, sizeof err.text, "not a JSON object");
    }
    // Keep the unreadable file for a person to look at, and start over.
    std::string aside =
        AtomicFile::moveAside(path_, ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))));
    if (aside.empty()) aside = "(could not move it: " + std::string(strerror(errno)) + ")";
    Log::tagged("settings", "%s is not a settings object (%s); kept as %s, using defaults", path_.c_str(), err.text,
                aside.c_str());
    values_ = json_object();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    load();
    json_t* v = json_object_get(values_, key.c_str());
    return json_is_boolean(v) ? json_is_true(v) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    json_t* v = json_object_get(values_, key.c_str());
    return json_is_integer(v) ? static_cast<int>(json_integer_value(v)) : defaultValue;
}

void UserDefault::set(const std::string& key, json_t* value) {
    load();
    json_t* old = json_object_get(values_, key.c_str());
    if (old && json_equal(old, value)) {
        json_decref(value);
        return;
    }
    json_object_set_new(values_, key.c_str(), value);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, json_boolean(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, json_integer(value));
}

bool UserDefault::flushIfDirty() {
    if (!dirty_) return true;
    if (!write()) return false;
    dirty_ = false;
    return true;
}

bool UserDefault::write() {
    char* text = json_dumps(values_, JSON_INDENT(2) | JSON_SORT_KEYS);
    if (!text) return false;
    std::string content = std::string(text) + "\n";
    std::free(text);
    std::string error;
    if (!AtomicFile::write(path_, content.data(), content.size(), error)) {
        // Tried again every frame: say so once, not sixty times a second.
        if (!writeFailing_) Log::tagged("settings", "cannot write %s: %s", path_.c_str(), error.c_str());
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) Log::tagged("settings", "%s is written again", path_.c_str());
    writeFailing_ = false;
    return true;
}

}  // namespace engine

#include "engine/storage/UserDefault.h"

#include <fcntl.h>
#include <jansson.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<UserDefault>& sharedStore() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncDirectoryOf(const std::string& path) {
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

UserDefault& UserDefault::shared() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<UserDefault>(FileUtils::writablePath() + "settings.json");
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
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        values_ = json_object();
        return;
    }
    json_error_t err;
    json_t* root = json_loadf(f, 0, &err);
    std::fclose(f);
    if (root && json_is_object(root)) {
        values_ = root;
        return;
    }
    if (root) json_decref(root);
    // Keep the unreadable file for a person to look at, and start over.
    std::string aside = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (std::rename(path_.c_str(), aside.c_str()) != 0)
        aside = "(could not move it: " + std::string(strerror(errno)) + ")";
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
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) ok = writeAll(fd, text, std::strlen(text)) && writeAll(fd, "\n", 1) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    std::free(text);
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        Log::tagged("settings", "cannot write %s: %s", path_.c_str(), strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectoryOf(path_);
    return true;
}

}  // namespace engine

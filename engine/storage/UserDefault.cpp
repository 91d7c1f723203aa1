/*
 * Keeps settings in a jansson object in memory and mirrors it to a JSON file. The first get or set
 * runs load(), which either takes the file's object or starts from an empty one. Setters change
 * memory and raise dirty_; flushIfDirty() turns the values into text and writes it, clearing
 * dirty_ only on success. The reader's size limit also binds the writer, so text() drops to
 * smaller forms when needed.
 */
#include "engine/storage/UserDefault.h"

#include <fcntl.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

// Both shared() and resetShared() work on this one slot, which is empty until first use and again
// after a reset.
std::unique_ptr<UserDefault>& sharedStore() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

// The deepest nesting of objects and arrays in JSON text, strings skipped.
size_t depthOf(const std::string& text) {
    // The text is not yet known to be valid JSON, so surplus closing brackets must not take depth
    // below zero. For example, {"a":[1]} gives 2, while {"a":"[["} gives 1 because brackets inside
    // strings do not count. The escaped flag keeps \" from ending a string.
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string dump(const json_t* values, size_t flags) {
    // jansson allocates this text and the caller must free it. A null result becomes an empty
    // string, which write() treats as a failure.
    char* text = json_dumps(values, flags);
    if (!text) return "";
    std::string content = std::string(text) + "\n";
    std::free(text);
    return content;
}

}  // namespace

UserDefault& UserDefault::shared() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<UserDefault>(FileUtils::settingsPath() + "settings.json");
    return *store;
}

void UserDefault::resetShared() {
    auto& store = sharedStore();
    // Flushed before the store goes away. If this fails, dirty_ is still set and the destructor
    // tries once more.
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
    // Set before reading, so a failed read is handled and logged once and later calls go on with
    // the object made below.
    loaded_ = true;
    AtomicFile::removeLeftovers(path_);
    std::string why;
    bool aside = false;
    values_ = read(why, aside);
    if (values_) return;
    values_ = json_object();
    // The file stays where it is when it is missing or could not be read. A missing file leaves
    // `why` empty, so a first run logs nothing.
    if (!aside) {
        if (!why.empty()) Log::tagged("settings", "cannot read %s (%s); using defaults", path_.c_str(), why.c_str());
        return;
    }
    // Keep what is there for a person to look at, and start over.
    std::string kept =
        AtomicFile::moveAside(path_, ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr))));
    if (kept.empty()) kept = "(could not move it: " + std::string(strerror(errno)) + ")";
    Log::tagged("settings", "%s is not a settings object (%s); kept as %s, using defaults", path_.c_str(), why.c_str(),
                kept.c_str());
}

json_t* UserDefault::read(std::string& why, bool& aside) const {
    // Assumed true from the start: once the file is open, only system errors turn it off, and bad
    // contents leave it on.
    aside = true;
    // Neither through a link (another file's keys would become ours) nor waiting on a FIFO.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW, opening a symbolic link fails with ELOOP, the one open error that sets
        // the file aside.
        aside = errno == ELOOP;
        why = errno == ENOENT ? "" : aside ? "a symbolic link" : strerror(errno);
        return nullptr;
    }
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) != 0) {
        why = strerror(errno);
        aside = false;
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISFIFO(st.st_mode) ? "a FIFO" : S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    } else {
        char buf[8192];
        ssize_t n = 0;
        // Stops soon after passing the limit, so a huge file is not read whole. With the limit at
        // 65536 and 8192 per read, at most 73728 bytes are held; exactly 65536 is accepted. An
        // interrupted read is repeated.
        while (bytes.size() <= kMaxFileBytes && (n = ::read(fd, buf, sizeof buf)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            bytes.append(buf, static_cast<size_t>(n));
        }
        if (n < 0) {
            why = strerror(errno);
            aside = false;
        }
    }
    ::close(fd);
    if (!why.empty()) return nullptr;
    if (bytes.size() > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    // Checked before parsing, so jansson is not given deeper nesting than this. Eight levels pass
    // and nine are refused.
    if (depthOf(bytes) > kMaxDepth) {
        why = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return nullptr;
    }
    json_error_t err{};
    json_t* root = json_loadb(bytes.data(), bytes.size(), 0, &err);
    if (root && json_is_object(root)) return root;
    why = root ? "not a JSON object" : Log::quote(err.text);
    if (root) json_decref(root);
    return nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    load();
    json_t* v = json_object_get(values_, key.c_str());
    // A missing key gives null, which the jansson type checks accept as "not this type", so it
    // yields the default just like a value of another type.
    return json_is_boolean(v) ? json_is_true(v) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    json_t* v = json_object_get(values_, key.c_str());
    // Only JSON integers count: 3 is returned, but 3.0 is a real and gives the default.
    return json_is_integer(v) ? static_cast<int>(json_integer_value(v)) : defaultValue;
}

// Takes over the caller's reference to `value`: it is released when equal to the stored one,
// otherwise handed to the object. An equal value leaves dirty_ alone, so setting the same thing
// repeatedly causes no write.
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
    // dirty_ stays set on failure, so the next call tries again.
    if (!write()) return false;
    dirty_ = false;
    return true;
}

std::string UserDefault::text() const {
    // Indented for a person to read; compact when that would be too large; at the last, the
    // bools and integers alone (what the game reads), which are never longer than the file held.
    std::string content = dump(values_, JSON_INDENT(2) | JSON_SORT_KEYS);
    if (content.size() <= kMaxFileBytes) return content;
    content = dump(values_, JSON_COMPACT | JSON_SORT_KEYS);
    if (content.size() <= kMaxFileBytes) return content;
    json_t* kept = json_object();
    const char* key = nullptr;
    json_t* value = nullptr;
    json_object_foreach(values_, key, value) {
        // json_object_set() adds its own reference, so releasing `kept` later leaves values_
        // intact. The values dropped from the text remain in memory.
        if (json_is_boolean(value) || json_is_integer(value)) json_object_set(kept, key, value);
    }
    content = dump(kept, JSON_COMPACT | JSON_SORT_KEYS);
    json_decref(kept);
    if (content.size() > kMaxFileBytes) return "";
    Log::tagged("settings", "%s would be larger than %zu bytes: only its true/false and whole-number values are kept",
                path_.c_str(), kMaxFileBytes);
    return content;
}

bool UserDefault::write() {
    std::string content = text();
    // Preset for empty text, where the condition below stops before AtomicFile::write() is called.
    std::string error = "more than " + std::to_string(kMaxFileBytes) + " bytes of settings";
    if (content.empty() || !AtomicFile::write(path_, content.data(), content.size(), error)) {
        // Tried again every frame: say so once, not sixty times a second.
        if (!writeFailing_) Log::tagged("settings", "cannot write %s: %s", path_.c_str(), error.c_str());
        writeFailing_ = true;
        return false;
    }
    // Logged only on the first success after a failure; clearing the flag lets a later failure be
    // logged again.
    if (writeFailing_) Log::tagged("settings", "%s is written again", path_.c_str());
    writeFailing_ = false;
    return true;
}

}  // namespace engine

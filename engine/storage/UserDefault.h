#pragma once

#include <string>

struct json_t;

namespace engine {

// The persistent key-value store of bools and integers: one flat JSON object in
// "settings.json" in the writable directory. Reads see every set at once; the file is written
// at most once a frame (flushIfDirty) through AtomicFile, so a crash or a full disk leaves the old
// or the new file, never a broken one; a failing write is logged once and tried again next frame.
// A corrupt file (or one over 64 KiB) is kept aside as settings.json.corrupt-<unix time>-<n>,
// never over an earlier one, logged once, and the store starts from defaults.
class UserDefault {
  public:
    static UserDefault& shared();
    // Forgets the loaded state so the next use reads the file in the current writable directory.
    static void resetShared();

    explicit UserDefault(std::string path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);

    // Writes the file if anything changed since the last write. True when the file is current.
    bool flushIfDirty();
    bool isDirty() const { return dirty_; }
    const std::string& path() const { return path_; }

  private:
    void load();
    void set(const std::string& key, json_t* value);
    bool write();

    std::string path_;
    json_t* values_ = nullptr;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeFailing_ = false;
};

}  // namespace engine

#pragma once

#include <string>

struct json_t;

namespace engine {

// The persistent key-value store of bools and integers: one flat JSON object in
// "settings.json" in the writable directory. Reads see every set at once; the file is written
// at most once a frame (flushIfDirty) through AtomicFile, so a crash or a full disk leaves the old
// or the new file, never a broken one; a failing write is logged once and tried again next frame.
// A corrupt file (or one over the limits below, or anything but a regular file: a link, a FIFO,
// a folder) is kept aside as settings.json.corrupt-<unix time>-<n>, never over an earlier one,
// logged once, and the store starts from defaults.
class UserDefault {
  public:
    // What the reader accepts, and so what the writer never goes past: bytes of the file, and
    // objects and arrays nested in each other (the store's own object is 1).
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxDepth = 8;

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
    // The file's values, or null with the reason in `why` (and `aside` true when the file is to
    // be kept aside rather than read as missing).
    json_t* read(std::string& why, bool& aside) const;
    void set(const std::string& key, json_t* value);
    bool write();
    // The text of the values within kMaxFileBytes, or empty when even the bools and integers
    // alone are too many.
    std::string text() const;

    std::string path_;
    json_t* values_ = nullptr;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeFailing_ = false;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Where the game's files live: the read-only resource root (pictures, sounds) and the
// per-user writable directory (settings, saved pictures).
class FileUtils {
  public:
    // The resource root, with a trailing slash, as the host set it; empty until then.
    static std::string resourceRoot();
    static void setResourceRoot(const std::string& dir);

    // The high-detail (2x) resource root used for pictures on tall windows; empty when unused.
    static std::string hdResourceRoot();
    static void setHdResourceRoot(const std::string& dir);

    // Absolute path of a resource named relative to the root; absolute names pass unchanged.
    static std::string fullPathForResource(const std::string& name);

    // The writable directory with a trailing slash: $SUDSY_WRITABLE_DIR, else
    // $XDG_DATA_HOME/sudsy/, else ~/.local/share/sudsy/; always absolute (a relative one is taken
    // from the working directory). Created (mode 0700) when missing.
    static std::string writablePath();
    // Overrides the writable directory (hosts' --writable-dir, tests), made absolute against the
    // working directory now; empty restores the default.
    static void setWritablePath(const std::string& dir);

    // Where settings.json is kept: the writable directory when one was chosen (setWritablePath,
    // $SUDSY_WRITABLE_DIR), else $XDG_CONFIG_HOME/sudsy/, else ~/.config/sudsy/. Created when missing.
    static std::string settingsPath();
    // Where what can be made again is kept (compiled shaders): the chosen writable directory, else
    // $XDG_CACHE_HOME/sudsy/, else ~/.cache/sudsy/. Created when missing.
    static std::string cachePath();

    // A directory named relative to the working directory made absolute, with a trailing slash;
    // absolute and empty names pass unchanged.
    static std::string absoluteDirectory(const std::string& dir);

    static bool fileExists(const std::string& path);
    // Writes all `size` bytes to `fd`, again after an interrupted or short write; false (errno
    // set) when the file takes no more.
    static bool writeAll(int fd, const void* data, size_t size);
    // Creates a directory and its parents with the given mode; true when it exists afterwards.
    static bool makeDirectories(const std::string& path, unsigned mode);
};

}  // namespace engine

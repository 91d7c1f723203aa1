#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Empty stays empty; adding a slash would turn it into the file system's root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

// A relative writable directory means one under the working directory. It is made absolute
// because pictures are read back by name, and a relative name is looked up under the resource root.
std::string FileUtils::absoluteDirectory(const std::string& dir) {
    // Empty must stay empty: setWritablePath stores it, and writablePath takes that as no
    // override.
    if (dir.empty() || dir.front() == '/') return dir;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(dir, ec);
    if (ec) {
        Log::tagged("files", "cannot tell where %s is: %s", dir.c_str(), ec.message().c_str());
        return dir;
    }
    // Normalised as text, without following links: "./data/../save/" under /home/me becomes
    // "/home/me/save/".
    return withSlash(full.lexically_normal().string());
}

namespace {

// No folder is compiled in: every host names its own, so a copied or embedded game never reads
// the art of the tree it was built in.
std::string& resourceDir() {
    static std::string dir;
    return dir;
}

std::string& hdResourceDir() {
    static std::string dir;
    return dir;
}

std::string& writableOverride() {
    static std::string dir;
    return dir;
}

// The directory a host or the environment chose for all the game's files, or empty.
std::string chosenWritableDir() {
    if (!writableOverride().empty()) return writableOverride();
    if (const char* env = std::getenv("SUDSY_WRITABLE_DIR"); env && *env)
        return FileUtils::absoluteDirectory(withSlash(env));
    return "";
}

// sudsy/ under the XDG base directory named by `variable`, else under ~/`fallback`.
std::string xdgDir(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg)
        return FileUtils::absoluteDirectory(withSlash(xdg) + "sudsy/");
    const char* home = std::getenv("HOME");
    return FileUtils::absoluteDirectory(withSlash(home && *home ? home : "/tmp") + fallback);
}

// The directory, created when missing; one that cannot be made is said once, since every file
// the game keeps asks for it.
std::string made(const std::string& dir) {
    static std::string reported;
    if (!FileUtils::makeDirectories(dir, 0700) && dir != reported) {
        Log::tagged("files", "cannot create writable directory %s", dir.c_str());
        reported = dir;
    }
    return dir;
}

std::string chosenOr(const char* variable, const char* fallback) {
    std::string chosen = chosenWritableDir();
    return made(chosen.empty() ? xdgDir(variable, fallback) : chosen);
}

}  // namespace

std::string FileUtils::resourceRoot() {
    return resourceDir();
}
void FileUtils::setResourceRoot(const std::string& dir) {
    resourceDir() = withSlash(dir);
}
std::string FileUtils::hdResourceRoot() {
    return hdResourceDir();
}
void FileUtils::setHdResourceRoot(const std::string& dir) {
    hdResourceDir() = withSlash(dir);
}

std::string FileUtils::fullPathForResource(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return resourceDir() + name;
}

std::string FileUtils::writablePath() {
    return chosenOr("XDG_DATA_HOME", ".local/share/sudsy/");
}

std::string FileUtils::settingsPath() {
    return chosenOr("XDG_CONFIG_HOME", ".config/sudsy/");
}

std::string FileUtils::cachePath() {
    return chosenOr("XDG_CACHE_HOME", ".cache/sudsy/");
}

void FileUtils::setWritablePath(const std::string& dir) {
    writableOverride() = FileUtils::absoluteDirectory(withSlash(dir));
}

// stat follows links, so a link to a regular file counts, while a directory does not.
bool FileUtils::fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::makeDirectories(const std::string& path, unsigned mode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Starting at 1 skips the leading slash: "/a/b/" makes "/a", "/a/b" and "/a/b/", the last
    // passing as EEXIST.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also what a plain file in the way gives, so the final word is whether a directory
    // stands there.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine

/*
 * Looks for the game's resources folder in a fixed order and stops at the first that holds a known
 * file. Each candidate goes through tryDir, which records it and, on a match, sets both roots.
 */
#include "host/desktop/ResourceFinder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtils.h"

using engine::FileUtils;

namespace {
std::string programDir() {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool ResourceFinder::holdsResources(const std::string& dir) {
    // The first screen's button: a folder without it is no resource folder of this game.
    return FileUtils::fileExists(dir + "policy/btnOk.png");
}

// The folder is recorded before the test, so failed places are listed as well. A missing `hd`
// folder does not reject `dir`; it only leaves hdRoot_ empty.
bool ResourceFinder::tryDir(const std::string& dir, const std::string& hd) {
    looked_.push_back(dir);
    if (!holdsResources(dir)) return false;
    root_ = dir;
    hdRoot_ = isDir(hd) ? hd : "";
    return true;
}

bool ResourceFinder::find() {
    std::string exeDir = programDir();
    if (!exeDir.empty() && tryDir(exeDir + "../share/sudsy/resources/", exeDir + "../share/sudsy/resources-hd/"))
        return true;
    if (!exeDir.empty() && tryDir(exeDir + "resources/", exeDir + "resources-hd/")) return true;
    const char* xdg = std::getenv("XDG_DATA_DIRS");
    std::istringstream dirs(xdg && *xdg ? xdg : "/usr/local/share:/usr/share");
    std::string d;
    while (std::getline(dirs, d, ':')) {
        // Empty and relative entries are skipped: "/a::b:/c/" tries only /a/ and /c/.
        if (d.empty() || d[0] != '/') continue;
        if (d.back() != '/') d += '/';
        if (tryDir(d + "sudsy/resources/", d + "sudsy/resources-hd/")) return true;
    }
    return false;
}

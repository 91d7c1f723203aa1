/*
 * Hands a settings file over to a new path by copying first and deleting last. The old file is
 * read whole into memory, then either written to the new path or compared with what is already
 * there, and only a copy known to match lets the old one be removed. Every failure logs a line and
 * leaves the old content on disk.
 */
#include "host/desktop/SettingsMove.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

using engine::AtomicFile;
using engine::FileUtils;
using engine::Log;

namespace {

std::function<void()>& beforeRemove() {
    static std::function<void()> hook;
    return hook;
}

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    // For an empty file this sets the fail bit of bytes, not of in, so it still reads as an empty
    // string with success.
    bytes << in.rdbuf();
    out = bytes.str();
    return !in.bad();
}

}  // namespace

void SettingsMove::setBeforeRemoveHook(std::function<void()> hook) {
    beforeRemove() = std::move(hook);
}

bool SettingsMove::run(const std::string& from, const std::string& to) {
    if (!FileUtils::fileExists(from)) return true;
    std::string old;
    if (!readWhole(from, old)) {
        Log::tagged("settings", "cannot read %s to move it: %s; left there", from.c_str(), std::strerror(errno));
        return false;
    }
    if (FileUtils::fileExists(to)) {
        std::string kept;
        // A new file that cannot be read counts as different, so the old one is not deleted on a
        // guess.
        if (!readWhole(to, kept) || kept != old) {
            // Kept for a person to look at, out of the way of the next start.
            std::string aside = AtomicFile::moveAside(from, ".not-moved");
            Log::tagged("settings", "%s is used; the older %s is kept as %s", to.c_str(), from.c_str(),
                        aside.empty() ? from.c_str() : aside.c_str());
            return false;
        }
    } else {
        // A copy killed half-way left a temporary file beside the new place; it is no settings.
        AtomicFile::removeLeftovers(to);
        std::string error;
        if (!AtomicFile::write(to, old.data(), old.size(), error)) {
            Log::tagged("settings", "cannot move %s to %s (%s); left there", from.c_str(), to.c_str(), error.c_str());
            return false;
        }
    }
    if (beforeRemove()) beforeRemove()();
    if (std::remove(from.c_str()) != 0) {
        Log::tagged("settings", "moved %s to %s but cannot remove the old one: %s", from.c_str(), to.c_str(),
                    std::strerror(errno));
        return false;
    }
    Log::tagged("settings", "moved %s to %s", from.c_str(), to.c_str());
    return true;
}

void SettingsMove::fromDataToConfig() {
    std::string data = FileUtils::writablePath();
    std::string config = FileUtils::settingsPath();
    // With one folder for both, run() would find the file equal to itself and delete the only
    // copy.
    if (data == config) return;
    run(data + "settings.json", config + "settings.json");
    // With ec a missing folder or a failed removal does not throw and cannot stop the start.
    std::error_code ec;
    std::filesystem::remove_all(data + "shaders", ec);
}

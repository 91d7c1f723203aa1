#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Built on first use, so it is ready whatever the order of static initialisation. Nothing locks
// it: set it while no other thread writes.
AtomicFile::FaultHook& faultHook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

// False when a test made this step fail.
bool allowed(AtomicFile::Step step, size_t& bytes) {
    // The empty test comes first because calling an empty std::function throws.
    if (!faultHook() || faultHook()(step, bytes)) return true;
    errno = ENOSPC;
    return false;
}

bool allowed(AtomicFile::Step step) {
    size_t unused = 0;
    return allowed(step, unused);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // Asked afresh each round, since the hook may lower it: of 10 bytes cut to 4, the next
        // round offers the remaining 6.
        size_t chunk = size;
        if (!allowed(AtomicFile::Step::Write, chunk)) return false;
        ssize_t n = ::write(fd, data, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied; otherwise the message would
            // name some older error.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The file as it landed on disk is what we meant to write.
bool sameContent(int fd, const void* data, size_t size) {
    struct stat st {};
    // The size check catches surplus bytes, which the read below would not notice.
    if (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != size) return false;
    std::vector<char> back(size);
    size_t got = 0;
    while (got < size) {
        // pread takes its own offset, so the descriptor standing at the end of the file after
        // writing does not matter.
        ssize_t n = ::pread(fd, back.data() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    // With no bytes either pointer may be null, which memcmp does not allow even for length 0.
    return size == 0 || std::memcmp(back.data(), data, size) == 0;
}

// Removes from dir exactly the names write() makes for a target isTarget accepts: the target's
// name, a dot and six letters or digits of mkostemp.
template <class IsTarget>
void removeLeftoversOf(const std::string& dir, IsTarget isTarget) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() < 8 || name[name.size() - 7] != '.' || !isTarget(name.substr(0, name.size() - 7))) continue;
        bool temporary = true;
        for (char c : name.substr(name.size() - 6))
            temporary = temporary && std::isalnum(static_cast<unsigned char>(c));
        if (temporary) ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

std::string reason(const char* step) {
    return std::string(std::strerror(errno)) + " (while " + step + ")";
}

}  // namespace

void AtomicFile::setFaultHook(FaultHook hook) {
    faultHook() = std::move(hook);
}

bool AtomicFile::syncFile(int fd) {
    return allowed(Step::Sync) && ::fsync(fd) == 0;
}

bool AtomicFile::syncFolderOf(const std::string& path) {
    if (!allowed(Step::SyncFolder)) return false;
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string& error) {
    // mkostemp creates the name exclusively (O_EXCL), so a link planted under it is never followed.
    std::string tmp = path + ".XXXXXX";
    int fd = -1;
    if (allowed(Step::Create)) fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason("creating a temporary file");
        return false;
    }
    bool ok = true;
    if (!writeAll(fd, static_cast<const char*>(data), size)) {
        ok = false;
        error = reason("writing");
    } else if (!syncFile(fd)) {
        ok = false;
        error = reason("syncing");
    } else if (!allowed(Step::Verify) || !sameContent(fd, data, size)) {
        ok = false;
        error = "what was written reads back different";
    }
    if (::close(fd) != 0 || !allowed(Step::Close)) {
        if (ok) error = reason("closing");
        ok = false;
    }
    if (ok && (!allowed(Step::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0)) {
        ok = false;
        error = reason("renaming");
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new content is in place whatever this answers; a crash may only bring the old back.
    syncFolderOf(path);
    return true;
}

void AtomicFile::removeLeftovers(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    removeLeftoversOf(dir, [&](std::string_view target) { return target == name; });
}

void AtomicFile::removeLeftoversEndingIn(const std::string& dir, const std::string& ending) {
    removeLeftoversOf(
        dir, [&](std::string_view target) { return target.size() > ending.size() && target.ends_with(ending); });
}

std::string AtomicFile::moveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + suffix + "-" + std::to_string(n);
        // link() never replaces an existing name, unlike rename().
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        // Where the file system has no hard links, ask rename itself not to replace.
#ifdef __EMSCRIPTEN__
        // The browser's file system has neither; one thread owns it, so looking first is safe.
        if (errno != EEXIST) {
            if (::access(aside.c_str(), F_OK) == 0) continue;
            if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        }
#else
        // A taken name gives EEXIST here as well, so the check below moves on to the next number.
        // Any other error would recur with every number and ends the search.
        if (errno != EEXIST && ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
#endif
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace engine

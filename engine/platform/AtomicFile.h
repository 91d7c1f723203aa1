#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Replaces a whole file so that a crash, a full disk or a planted link never leaves a broken or
// foreign file in its place: the bytes go to a new temporary file beside it (created exclusively
// under a unique name, never through a link), are synced, checked by size and read back, and only
// then renamed over the old file. On any failure the old file stays as it was.
class AtomicFile {
  public:
    // The steps of a write, for tests that make one of them fail or count them. SyncFolder is
    // the sync of the folder after the rename, which makes the new name itself last.
    enum class Step { Create, Write, Sync, Close, Verify, Rename, SyncFolder };

    // Writes `size` bytes as the new content of `path`; false with the reason in `error`.
    static bool write(const std::string& path, const void* data, size_t size, std::string& error);

    // Tests only: called before each step; returning false makes that step fail as a full disk
    // would (ENOSPC). For Write, `bytes` may also be lowered to make a short write. Empty: none.
    using FaultHook = std::function<bool(Step step, size_t& bytes)>;
    static void setFaultHook(FaultHook hook);

    // The two syncs, through the hook, for writers that make their files their own way.
    static bool syncFile(int fd);
    static bool syncFolderOf(const std::string& path);

    // Removes the temporary files that writes of `path` killed half-way left beside it.
    static void removeLeftovers(const std::string& path);
    // Removes those of every file in `dir` whose name ends in `ending` (".png": every picture's).
    static void removeLeftoversEndingIn(const std::string& dir, const std::string& ending);

    // Moves `path` aside to a name `path + suffix + "-N"` that is not taken yet (N counts up
    // from 1), never replacing a file. Returns the name used, or empty when it could not move it.
    static std::string moveAside(const std::string& path, const std::string& suffix);
};

}  // namespace engine

/*
 * Starts desktop helper programs directly through posix_spawnp(). openWebPage() leaves xdg-open
 * running and notes its process id for reap(), which has to be called now and then or finished
 * children stay as zombies. picturesDir() instead waits for its helper to end and reads the
 * answer.
 */
#include "host/desktop/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "host/common/HostPolicy.h"

extern char** environ;

namespace {

// Runs a program found on PATH with the given arguments and returns its first line of output.
std::string firstLineOf(const char* program, const char* arg) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now; were it open, the read loop would never see the end
    // of the output.
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Output of a program that failed or was killed does not count as an answer.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    ::close(fds[0]);
    return out.substr(0, out.find('\n'));
}

}  // namespace

bool Desktop::openWebPage(const std::string& url) {
    if (!HostPolicy::isWebAddress(url)) return false;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::tagged("host", "cannot start xdg-open to show %s", url.c_str());
        return false;
    }
    children_.push_back(pid);
    return true;
}

void Desktop::reap() {
    // With WNOHANG, waitpid() gives 0 only for a child still running; a finished child and an
    // error both drop the entry.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string Desktop::picturesDir() {
    const char* envHome = std::getenv("HOME");
    std::string home = envHome && *envHome ? envHome : "/tmp";
    // Trailing slashes go from both paths, so "/home/kid/" and "/home/kid" compare equal below.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    std::string dir = firstLineOf("xdg-user-dir", "PICTURES");
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    // xdg-user-dir answers the home folder itself when no Pictures folder is configured.
    if (dir.empty() || dir[0] != '/' || dir == home) dir = home + "/Pictures";
    if (dir.back() != '/') dir += '/';
    return dir;
}

#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Small pieces of the desktop around the game: opening web pages and finding the Pictures folder.
class Desktop {
  public:
    // Opens an http(s) page in the user's browser with xdg-open, run directly (no shell).
    // Returns false when it could not be started.
    bool openWebPage(const std::string& url);
    // Collects finished xdg-open processes.
    void reap();
    // The user's Pictures folder (xdg-user-dir PICTURES, else ~/Pictures, never the home folder
    // itself), with a trailing slash.
    static std::string picturesDir();

  private:
    std::vector<pid_t> children_;
};

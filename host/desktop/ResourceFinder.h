#pragma once

#include <string>
#include <vector>

// Finds the game's resources for an installed or a built game, never by a path compiled in:
// beside the program (../share/sudsy/resources, where `cmake --install` puts them, else
// resources/ in the program's own folder, as the build tree links them), then in the XDG data
// folders ($XDG_DATA_DIRS, else /usr/local/share and /usr/share, each with sudsy/resources).
class ResourceFinder {
  public:
    // Looks in the places above; true when one holds the game's resources.
    bool find();
    // The folder found, with a trailing slash, and its high-density sibling ("" when missing).
    const std::string& root() const { return root_; }
    const std::string& hdRoot() const { return hdRoot_; }
    // Every place looked at, in order, for the message when none holds them.
    const std::vector<std::string>& looked() const { return looked_; }

    // True when `dir` (with a trailing slash) holds the game's resources.
    static bool holdsResources(const std::string& dir);

  private:
    bool tryDir(const std::string& dir, const std::string& hd);

    std::string root_;
    std::string hdRoot_;
    std::vector<std::string> looked_;
};

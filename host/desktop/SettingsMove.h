#pragma once

#include <functional>
#include <string>

// Earlier versions kept settings.json with the photos in $XDG_DATA_HOME/sudsy/; settings belong in
// $XDG_CONFIG_HOME/sudsy/. The first start of a newer version moves the file there, so that a kill
// at any moment leaves it whole at one place or the other: it is copied to the new place by an
// atomic write, and only then removed from the old.
class SettingsMove {
  public:
    // Moves `from` to `to` when `to` does not exist yet. When both exist (a move killed before the
    // old file went) the old one is removed if it is the same, else moved aside beside itself
    // (settings.json.not-moved-N): the new one wins and nothing is lost. False, with a log line,
    // when the old file was not moved.
    static bool run(const std::string& from, const std::string& to);

    // Tests only: called after the copy is in place, before the old file is removed.
    static void setBeforeRemoveHook(std::function<void()> hook);

    // The default places, when neither --writable-dir nor $SUDSY_WRITABLE_DIR chose one folder for
    // everything: the kept shaders under the data folder are left over too, and go.
    static void fromDataToConfig();
};

#pragma once

#include <string>

#include "engine/platform/Image.h"

namespace engine {

// Decoded pictures kept between runs, one file per picture in a folder of the game's own: a later
// start reads the pixels as they were decoded (premultiplied, as textures hold them) instead of
// decoding the picture file again, which for the first screen's full-window panel is most of
// what its picture costs. A kept file belongs to the picture file as it was (its size and time
// are in it) and carries a checksum: a changed picture, or a kept file that is cut short, damaged
// or foreign, is only a miss, and the picture is decoded and kept again.
// Safe to use from any one thread at a time: it keeps no state but its folder.
class PixelCache {
  public:
    enum class Result { Taken, Missing, Stale, Damaged };

    // The folder to keep pictures in; empty (the default) keeps none.
    void setDirectory(const std::string& dir);
    bool enabled() const { return !dir_.empty(); }
    const std::string& directory() const { return dir_; }

    // The kept pixels of the picture file `picture` (a full path) into `out`: Taken, or Missing
    // (nothing kept), Stale (kept from another version of the picture) or Damaged (the kept file
    // is not a whole one of ours; the reason in *why when given), with `out` left as it was.
    Result load(const std::string& picture, Image& out, std::string* why = nullptr) const;
    // Keeps the decoded, premultiplied pixels of `picture`, replacing what was kept of it. Not
    // synced to disk (a cut-off file is a miss next time): false, with the reason, when it cannot.
    bool store(const std::string& picture, const Image& image, std::string* why = nullptr) const;

    // The kept file of a picture.
    std::string pathOf(const std::string& picture) const;

  private:
    std::string dir_;
};

}  // namespace engine

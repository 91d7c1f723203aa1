#pragma once

#include <string>

#include "engine/platform/Image.h"

// Writes opaque pictures as RGB PNG files with unfiltered rows at zlib's best compression. Our flat
// art repeats whole runs of pixels, which the compressor finds best in unfiltered rows: the files
// come out about a quarter smaller than the engine's, which keeps the checked-in references small.
class CompactPng {
  public:
    // False when the file cannot be written. Alpha is dropped.
    static bool save(const engine::Image& image, const std::string& path);
};

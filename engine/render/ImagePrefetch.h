#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/PixelCache.h"

namespace engine {

// Pictures decoded on a thread of their own while the host is still making its GL context, so the
// first screen finds them ready instead of decoding them one by one after it. The thread touches
// nothing but its own list and the kept pixels' files: the caller's side reads the list only
// after joining it.
class ImagePrefetch {
  public:
    ImagePrefetch() = default;
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;
    ~ImagePrefetch();

    // Starts decoding these files (full paths), as Image::loadFile with its default limit and then
    // premultiplied, as textures hold them; pictures kept in `kept` are read from there instead,
    // and those decoded are kept there once the whole batch is decoded. A batch started before is
    // finished and dropped first. Where no thread can be made (a browser build without threads),
    // nothing is prefetched.
    void start(std::vector<std::string> paths, PixelCache kept = {});
    // Moves the picture decoded from `path` into `out`, when it was prefetched, decoded and has
    // sides of at most maxSide pixels; waits for the batch first. False otherwise (a file that
    // failed is left for the caller to decode and report, as if there had been no prefetch).
    bool take(const std::string& path, int maxSide, Image& out);
    // Waits for the batch and frees whatever was not taken; how many pictures that was.
    size_t drop();
    // Pictures taken from the batch started last.
    size_t taken() const { return taken_; }
    // Pictures of the batch started last that were read from the kept ones; waits for the batch.
    size_t fromKept();

  private:
    void join();

    std::thread worker_;
    std::vector<std::pair<std::string, Image>> decoded_;  // the worker's until joined
    std::vector<std::string> damaged_;                    // the worker's: kept files found broken
    size_t fromKept_ = 0;                                 // the worker's too
    size_t taken_ = 0;
};

}  // namespace engine

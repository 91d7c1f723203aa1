/*
 * Decodes a list of pictures on a worker thread so that they are ready when asked for. The worker
 * fills decoded_ without a lock, so take() and drop() join it before touching the list, and
 * start() drops the previous batch first.
 */
#include "engine/render/ImagePrefetch.h"

#include <system_error>

#include "engine/base/Log.h"

namespace engine {

ImagePrefetch::~ImagePrefetch() {
    join();
}

void ImagePrefetch::join() {
    // Not joinable when no thread was started or it was already joined.
    if (worker_.joinable()) worker_.join();
}

void ImagePrefetch::start(std::vector<std::string> paths) {
    drop();
    taken_ = 0;
#ifndef __EMSCRIPTEN__
    try {
        worker_ = std::thread([this, paths = std::move(paths)] {
            for (const std::string& path : paths) {
                Image image;
                // A failure is not logged here: the caller decodes the file again and says why.
                std::string failure;
                if (!image.loadFile(path, Image::kDefaultMaxSide, &failure)) continue;
                image.premultiplyAlpha();
                decoded_.emplace_back(path, std::move(image));
            }
            Image::releaseThreadState();
        });
    } catch (const std::system_error& e) {
        Log::tagged("texture", "pictures are decoded when asked for: no thread to decode them ahead (%s)", e.what());
    }
#else
    (void)paths;
#endif
}

bool ImagePrefetch::take(const std::string& path, int maxSide, Image& out) {
    // Waits for the whole batch, not just this picture.
    join();
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it) {
        if (it->first != path) continue;
        bool fits = it->second.width <= maxSide && it->second.height <= maxSide;
        if (fits) out = std::move(it->second);
        // Removed even when too large, so asking again for that path misses unless it was listed
        // twice.
        decoded_.erase(it);
        if (fits) ++taken_;
        return fits;
    }
    return false;
}

size_t ImagePrefetch::drop() {
    join();
    size_t left = decoded_.size();
    decoded_.clear();
    return left;
}

}  // namespace engine

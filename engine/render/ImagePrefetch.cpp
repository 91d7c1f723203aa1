/*
 * Loads a batch of pictures on one worker thread and hands them out by path, with joining that
 * thread as the only synchronisation. start() drops the earlier batch, then the worker fills the
 * picture list, the damage lines and the kept count, and the methods that read those join first.
 * take() moves a picture out and removes its entry, so one entry serves one request.
 */
#include "engine/render/ImagePrefetch.h"

#include <system_error>

#include "engine/base/Log.h"

namespace engine {

ImagePrefetch::~ImagePrefetch() {
    join();
}

void ImagePrefetch::join() {
    if (!worker_.joinable()) return;
    worker_.join();
    // Said here, on the caller's side: the worker logs nothing.
    for (const std::string& line : damaged_)
        Log::tagged("texture", "%s", line.c_str());
    damaged_.clear();
}

size_t ImagePrefetch::fromKept() {
    join();
    return fromKept_;
}

void ImagePrefetch::start(std::vector<std::string> paths, PixelCache kept) {
    // Joins the earlier worker: assigning to a std::thread that is still joinable ends the
    // process. The counters are reset after it, as that worker may still be adding to fromKept_.
    drop();
    taken_ = 0;
    fromKept_ = 0;
#ifndef __EMSCRIPTEN__
    try {
        worker_ = std::thread([this, paths = std::move(paths), kept = std::move(kept)] {
            std::vector<size_t> decoded;
            for (const std::string& path : paths) {
                Image image;
                std::string why;
                PixelCache::Result got = kept.load(path, image, &why);
                if (got == PixelCache::Result::Damaged)
                    damaged_.push_back("kept pixels of " + path + " are " + why + ": decoded again");
                if (got == PixelCache::Result::Taken) {
                    ++fromKept_;
                } else {
                    // A failure is not logged here: the caller decodes the file again and says why.
                    std::string failure;
                    if (!image.loadFile(path, Image::kDefaultMaxSide, &failure)) continue;
                    image.premultiplyAlpha();
                    // The index of the entry added just below. Indices stay right when the vector
                    // grows, where pointers into it would not.
                    decoded.push_back(decoded_.size());
                }
                decoded_.emplace_back(path, std::move(image));
            }
            Image::releaseThreadState();
            // Kept once every picture is ready; a picture that cannot be kept is decoded next time.
            for (size_t i : decoded)
                kept.store(decoded_[i].first, decoded_[i].second);
        });
    } catch (const std::system_error& e) {
        Log::tagged("texture", "pictures are decoded when asked for: no thread to decode them ahead (%s)", e.what());
    }
#else
    (void)paths;
    (void)kept;
#endif
}

bool ImagePrefetch::take(const std::string& path, int maxSide, Image& out) {
    join();
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it) {
        if (it->first != path) continue;
        bool fits = it->second.width <= maxSide && it->second.height <= maxSide;
        if (fits) out = std::move(it->second);
        // The entry goes even when it is too large, which frees its pixels; the caller then
        // decodes the file itself.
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

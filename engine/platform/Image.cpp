#include "engine/platform/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PictureHeader.h"

namespace engine {

namespace {

// An SDL stream that appends what is written to a byte vector.
size_t appendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

Sint64 vectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}

// Only "where are we" is needed by an encoder that writes straight through.
Sint64 vectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return vectorSize(rw);
    return SDL_SetError("cannot seek in a picture being encoded");
}

bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = vectorSize;
    rw->seek = vectorSeek;
    rw->read = readNothing;
    rw->write = appendToVector;
    rw->hidden.unknown.data1 = &png;
    bool ok = IMG_SavePNG_RW(surface, rw, 0) == 0 && !png.empty();
    SDL_FreeRW(rw);
    return ok;
}

}  // namespace

bool Image::loadFile(const std::string& path, int maxSide, std::string* failure) {
    width = height = 0;
    pixels.clear();
    opaque = false;
    std::string why;
    SDL_Surface* loaded = nullptr;
    PictureHeader header;
    if (header.read(path, why) && header.fits(maxSide, why)) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file) {
            loaded = header.format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
            SDL_RWclose(file);
        }
        if (!loaded) why = std::string("cannot decode it: ") + IMG_GetError();
    }
    // R,G,B,A bytes. Pictures with alpha decode so already and opaque ones as R,G,B: both are
    // copied out here directly (SDL's general conversion takes several times as long).
    SDL_Surface* rgba = loaded;
    Uint32 format = loaded ? loaded->format->format : 0;
    if (loaded && format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_RGB24) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!rgba) why = std::string("cannot convert it: ") + SDL_GetError();
        SDL_FreeSurface(loaded);
        format = SDL_PIXELFORMAT_ABGR8888;
    }
    if (!rgba) {
        if (failure) {
            *failure = why;
        } else {
            Log::tagged("image", "cannot load %s: %s", path.c_str(), why.c_str());
        }
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    opaque = format == SDL_PIXELFORMAT_RGB24;
    pixels.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        uint8_t* to = pixels.data() + static_cast<size_t>(y) * width * 4;
        const uint8_t* from = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        if (format == SDL_PIXELFORMAT_ABGR8888) {
            std::memcpy(to, from, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, to += 4, from += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void Image::releaseThreadState() {
    SDL_TLSCleanup();
}

void Image::premultiplyAlpha() {
    if (opaque) return;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) {
        Log::tagged("image", "cannot write %s: the picture is empty", path.c_str());
        return false;
    }
    SDL_Surface* s = nullptr;
    if (withAlpha) {
        s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4,
                                               SDL_PIXELFORMAT_ABGR8888);
    } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
        if (s) {
            SDL_LockSurface(s);
            for (int y = 0; y < height; ++y) {
                auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
                const uint8_t* src = pixels.data() + static_cast<size_t>(y) * width * 4;
                for (int x = 0; x < width; ++x)
                    std::memcpy(row + x * 3, src + x * 4, 3);
            }
            SDL_UnlockSurface(s);
        }
    }
    if (!s) {
        Log::tagged("image", "cannot make a surface for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Encode in memory and write the file ourselves: SDL_image does not check its writes or the
    // close, so a full disk would leave a cut-off picture that it reports as saved.
    std::vector<uint8_t> png;
    bool encoded = encodePng(s, png);
    SDL_FreeSurface(s);
    if (!encoded) {
        Log::tagged("image", "cannot encode %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Beside the target and renamed, so a reader never sees half a file and a failed write leaves
    // the earlier file as it was.
    std::string error;
    if (AtomicFile::write(path, png.data(), png.size(), error)) return true;
    Log::tagged("image", "cannot write %s: %s", path.c_str(), error.c_str());
    return false;
}

}  // namespace engine

#include "engine/platform/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/PictureHeader.h"

namespace engine {

bool Image::loadFile(const std::string& path, int maxSide, std::string* failure) {
    width = height = 0;
    pixels.clear();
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
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;  // R,G,B,A
    if (loaded && !rgba) why = std::string("cannot convert it: ") + SDL_GetError();
    SDL_FreeSurface(loaded);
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
    pixels.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void Image::premultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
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
    // Write beside the target and rename, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::tagged("image", "cannot write %s", path.c_str());
        std::remove(tmp.c_str());
    }
    return ok;
}

}  // namespace engine

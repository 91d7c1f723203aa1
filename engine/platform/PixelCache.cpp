#include "engine/platform/PixelCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A kept picture's file: these 8 bytes; the flags (1: opaque), width and height (4 bytes each),
// the picture file's size and modification time in nanoseconds, the pixels' checksum (8 bytes
// each, all little end first); then width * height * 4 bytes of pixels.
constexpr char kMagic[8] = {'S', 'U', 'D', 'S', 'Y', 'P', 'I', 'X'};
constexpr size_t kHeaderBytes = sizeof kMagic + 3 * 4 + 3 * 8;
constexpr uint32_t kOpaque = 1;

void put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t get(const uint8_t*& p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(*p++) << (8 * i);
    return v;
}

// Each 8-byte word times an odd number of its place: a change to any one word changes the sum.
// One multiply a word, so checking a full-window picture costs well under a millisecond.
uint64_t checksum(const std::vector<uint8_t>& bytes) {
    uint64_t sum = bytes.size();
    size_t words = bytes.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i * 8, 8);
        sum += w * (2 * i + 1);
    }
    for (size_t i = words * 8; i < bytes.size(); ++i)
        sum += static_cast<uint64_t>(bytes[i]) << (8 * (i % 8));
    return sum;
}

struct Source {
    uint64_t size = 0;
    uint64_t time = 0;  // ns
};

bool sourceOf(const std::string& picture, Source& out) {
    struct stat st {};
    if (::stat(picture.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.size = static_cast<uint64_t>(st.st_size);
    out.time = static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000ull + static_cast<uint64_t>(st.st_mtim.tv_nsec);
    return true;
}

}  // namespace

void PixelCache::setDirectory(const std::string& dir) {
    dir_ = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    // A picture being kept when the game was killed left its temporary file.
    if (!dir_.empty()) AtomicFile::removeLeftoversEndingIn(dir_, ".rgba");
}

std::string PixelCache::pathOf(const std::string& picture) const {
    // FNV-1a, 64 bits, of the picture's path.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : picture) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "picture-%016llx.rgba", static_cast<unsigned long long>(hash));
    return dir_ + name;
}

PixelCache::Result PixelCache::load(const std::string& picture, Image& out, std::string* why) const {
    if (!enabled()) return Result::Missing;
    std::FILE* f = std::fopen(pathOf(picture).c_str(), "rb");
    if (!f) return Result::Missing;
    auto damaged = [&](const char* reason) {
        std::fclose(f);
        if (why) *why = reason;
        return Result::Damaged;
    };
    uint8_t header[kHeaderBytes];
    if (std::fread(header, 1, sizeof header, f) != sizeof header) return damaged("cut short in its header");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return damaged("not a kept picture");
    const uint8_t* p = header + sizeof kMagic;
    auto flags = static_cast<uint32_t>(get(p, 4));
    auto width = static_cast<uint32_t>(get(p, 4));
    auto height = static_cast<uint32_t>(get(p, 4));
    Source kept{get(p, 8), get(p, 8)};
    uint64_t sum = get(p, 8);
    if ((flags & ~kOpaque) != 0 || width == 0 || height == 0 || width > Image::kDefaultMaxSide ||
        height > Image::kDefaultMaxSide)
        return damaged("its header is damaged");
    Source now;
    if (!sourceOf(picture, now) || now.size != kept.size || now.time != kept.time) {
        std::fclose(f);
        return Result::Stale;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Exactly the pixels follow, and nothing after them.
    if (std::fread(pixels.data(), 1, pixels.size(), f) != pixels.size()) return damaged("cut short");
    if (std::fgetc(f) != EOF) return damaged("longer than its pixels");
    if (checksum(pixels) != sum) return damaged("its pixels are damaged");
    std::fclose(f);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.opaque = (flags & kOpaque) != 0;
    out.pixels = std::move(pixels);
    return Result::Taken;
}

bool PixelCache::store(const std::string& picture, const Image& image, std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!enabled()) return fail("no folder to keep pictures in");
    Source source;
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4 ||
        !sourceOf(picture, source))
        return fail("nothing to keep");
    if (!FileUtils::makeDirectories(dir_, 0700)) return fail("cannot create the folder " + dir_);
    std::vector<uint8_t> header(kMagic, kMagic + sizeof kMagic);
    put(header, image.opaque ? kOpaque : 0, 4);
    put(header, static_cast<uint64_t>(image.width), 4);
    put(header, static_cast<uint64_t>(image.height), 4);
    put(header, source.size, 8);
    put(header, source.time, 8);
    put(header, checksum(image.pixels), 8);
    // Beside the kept file under a name of its own, never through a link, then renamed over it:
    // a reader sees the old file or the new one.
    std::string path = pathOf(picture);
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot create a file in ") + dir_ + ": " + std::strerror(errno));
    bool ok = FileUtils::writeAll(fd, header.data(), header.size()) &&
              FileUtils::writeAll(fd, image.pixels.data(), image.pixels.size());
    std::string error = ok ? "" : std::string("cannot write it: ") + std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::string("cannot close it: ") + std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::string("cannot rename it: ") + std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(error);
    }
    return true;
}

}  // namespace engine

#include "engine/platform/ProgramCache.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A kept program's file: these 8 bytes, the format and the byte count (each 4 bytes, little
// end first), then the bytes.
constexpr char kMagic[8] = {'S', 'U', 'D', 'S', 'Y', 'P', 'R', 'G'};
// 16 bytes: the magic at 0, the format at 8 and the byte count at 12.
constexpr size_t kHeaderBytes = sizeof kMagic + 8;

void putWord(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t wordAt(const uint8_t* p) {
    // The top byte is widened first because, promoted to a signed int, a value of 128 or more
    // would not fit after the shift.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

void ProgramCache::setDirectory(const std::string& dir) {
    dir_ = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    // A program being kept when the game was killed left its temporary file.
    if (!dir_.empty()) AtomicFile::removeLeftoversEndingIn(dir_, ".bin");
}

std::string ProgramCache::keyFor(std::initializer_list<std::string_view> parts) {
    // FNV-1a, 64 bits; each part ends with a zero byte so that moving text between parts counts.
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (std::string_view part : parts) {
        for (char c : part)
            mix(static_cast<uint8_t>(c));
        // So "ab", "c" and "a", "bc" feed different byte sequences to the hash.
        mix(0);
    }
    char name[32];
    std::snprintf(name, sizeof name, "program-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string ProgramCache::pathOf(const std::string& key) const {
    return dir_ + key + ".bin";
}

bool ProgramCache::load(const std::string& key, Binary& out) const {
    if (!enabled()) return false;
    std::FILE* f = std::fopen(pathOf(key).c_str(), "rb");
    if (!f) return false;
    uint8_t header[kHeaderBytes];
    bool ok =
        std::fread(header, 1, sizeof header, f) == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0;
    uint32_t size = ok ? wordAt(header + sizeof kMagic + 4) : 0;
    // Checked before the resize, so a damaged count cannot ask for more than kMaxBytes of memory.
    ok = ok && size > 0 && size <= kMaxBytes;
    Binary read;
    if (ok) {
        read.format = wordAt(header + sizeof kMagic);
        read.bytes.resize(size);
        // Exactly `size` bytes follow, and nothing after them.
        ok = std::fread(read.bytes.data(), 1, size, f) == size && std::fgetc(f) == EOF;
    }
    std::fclose(f);
    // On a miss the caller's binary is left untouched.
    if (ok) out = std::move(read);
    return ok;
}

bool ProgramCache::store(const std::string& key, const Binary& binary) const {
    // The same bounds as in load(), so nothing is written that would be refused later.
    if (!enabled() || binary.bytes.empty() || binary.bytes.size() > kMaxBytes) return false;
    std::vector<uint8_t> file(kMagic, kMagic + sizeof kMagic);
    putWord(file, binary.format);
    putWord(file, static_cast<uint32_t>(binary.bytes.size()));
    file.insert(file.end(), binary.bytes.begin(), binary.bytes.end());
    std::string error;
    if (!FileUtils::makeDirectories(dir_, 0700)) {
        error = "cannot create the folder";
    } else if (AtomicFile::write(pathOf(key), file.data(), file.size(), error)) {
        return true;
    }
    Log::debug("compiled program not kept in %s: %s", dir_.c_str(), error.c_str());
    return false;
}

}  // namespace engine

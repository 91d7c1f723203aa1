/*
 * Finds a picture's format and size from its header alone. read() tells the kinds apart by their
 * leading bytes, taking a PNG's size from fixed offsets and leaving a JPEG to a walk over its
 * segments. fits() then judges the size found, so it is called after a successful read().
 */
#include "engine/platform/PictureHeader.h"

#include <cstring>
#include <fstream>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Takes at most 4 bytes, the most v can hold: 01 E0 gives 1 * 256 + 224 = 480.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

bool readBytes(std::ifstream& in, uint8_t* out, size_t n) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

// Walks the segments after the start marker up to the first start-of-frame, which holds the size.
bool readJpegSize(std::ifstream& in, uint32_t& width, uint32_t& height, std::string& failure) {
    // A file shorter than the 24 bytes read() asked for has set the fail bit, and seekg would do
    // nothing until it is cleared.
    in.clear();
    in.seekg(2);
    uint8_t b[5];
    while (readBytes(in, b, 1)) {
        if (b[0] != 0xFF) {
            failure = "damaged JPEG header";
            return false;
        }
        uint8_t marker = 0xFF;
        // A marker may be preceded by any number of 0xFF fill bytes. If the file ends here, marker
        // is still 0xFF.
        while (marker == 0xFF && readBytes(in, &marker, 1)) {
        }
        if (marker == 0xFF) break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
        if (marker == 0xD9 || marker == 0xDA) {
            failure = "JPEG header without a size";
            return false;
        }
        if (!readBytes(in, b, 2)) break;
        uint32_t length = bigEndian(b, 2);
        // C4, C8 and CC lie within the frame range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own 2 bytes, so 7 covers them plus the precision byte, height
            // and width, in that order.
            if (length < 7 || !readBytes(in, b, 5)) break;
            height = bigEndian(b + 1, 2);
            width = bigEndian(b + 3, 2);
            return true;
        }
        // A length of 16 leaves 14 bytes to skip; one below 2 would move backwards.
        if (length < 2 || !in.seekg(length - 2, std::ios::cur)) break;
    }
    failure = "JPEG header cut short";
    return false;
}

}  // namespace

bool PictureHeader::read(const std::string& path, std::string& failure) {
    width = height = 0;
    if (!FileUtils::fileExists(path)) {
        failure = "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        failure = "cannot be opened";
        return false;
    }
    uint8_t head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    auto got = static_cast<size_t>(in.gcount());
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 8 && std::memcmp(head, kPngSignature, 8) == 0) {
        // The IHDR chunk comes first: its length, its type, then width and height.
        if (got < sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0) {
            failure = "PNG header cut short";
            return false;
        }
        format = Format::Png;
        width = bigEndian(head + 16, 4);
        height = bigEndian(head + 20, 4);
        return true;
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        format = Format::Jpeg;
        return readJpegSize(in, width, height, failure);
    }
    failure = "not a PNG or JPEG picture";
    return false;
}

bool PictureHeader::fits(int maxSide, std::string& failure) const {
    // A limit of zero or less refuses every picture; cast directly, -1 would become 4294967295 and
    // admit them all.
    auto limit = static_cast<uint32_t>(maxSide > 0 ? maxSide : 0);
    if (width >= 1 && height >= 1 && width <= limit && height <= limit) return true;
    failure = "its header says " + std::to_string(width) + "x" + std::to_string(height) + " pixels, outside 1 to " +
              std::to_string(maxSide) + " a side";
    return false;
}

}  // namespace engine

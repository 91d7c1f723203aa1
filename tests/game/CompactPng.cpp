/*
 * Builds a whole PNG in memory, with the pixel rows packed by zlib into a single IDAT chunk, and
 * writes it to disk in one go.
 */
#include "CompactPng.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// PNG numbers start with the highest byte: 640 becomes 00 00 02 80.
void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The type is four letters plus the terminating zero, which is not written. The checksum covers
// type and data but not the length, hence typeAt.
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool CompactPng::save(const engine::Image& image, const std::string& path) {
    if (image.empty()) return false;
    std::vector<uint8_t> rows;
    // One filter byte plus three per pixel: 1921 bytes for a row of 640.
    rows.reserve(static_cast<size_t>(image.height) * (1 + image.width * 3));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);  // filter type None
        const uint8_t* p = &image.pixels[static_cast<size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x, p += 4)
            rows.insert(rows.end(), p, p + 3);
    }
    // Room for the worst case; compress2 then sets packedSize to the length really used, and the
    // buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(image.width));
    putBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, standard filters, no interlace
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Flushing brings out late write errors; a failed open also ends up as false here.
    return static_cast<bool>(out.flush());
}

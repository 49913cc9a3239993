/*
 * Encodes a Canvas as an 8-bit RGB PNG and writes it to disk with the C file functions. EncodePng
 * reads the canvas row by row, compresses the bytes with zlib and appends the header, data and end
 * chunks in the order PNG needs. WritePng opens the file only once the encoding has succeeded, so
 * a failed compression leaves an existing file alone.
 */
#include "png.h"

#include <zlib.h>

#include <cstdio>

namespace pelo::contact {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // Marks where the type begins, because the CRC takes in type and data but leaves out the
    // length before them.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& c) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(c.height) * (1 + 3 * static_cast<size_t>(c.width)));
    for (int y = 0; y < c.height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < c.width; ++x) {
            const uint32_t p = c.Get(x, y);
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return {};
    }
    // Cuts the worst-case buffer to the length compress2 reported.
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(c.width));
    Put32(header, static_cast<uint32_t>(c.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const Canvas& canvas) {
    const std::vector<uint8_t> bytes = EncodePng(canvas);
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write; it can
    // also report a failure to flush.
    return std::fclose(f) == 0 && ok;
}

}  // namespace pelo::contact

/*
 * Turns 32-bit pixels into a PNG file held in memory, and saves it on request. EncodePng lays the
 * rows out as bytes, compresses them with zlib and wraps the result in three chunks through Chunk
 * and Put32. WritePng calls it and hands the bytes to SaveFile, treating an empty result as
 * failure.
 */
#include "png.h"

#include <string_view>
#include <zlib.h>

#include "files/file_io.h"

namespace pelo {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // PNG numbers are big-endian: 0x00000120 goes out as 00 00 01 20.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the four
    // length bytes.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels, PngChannels channels) {
    // The cast to size_t keeps the product from overflowing int. Extra pixels are accepted and
    // ignored.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
    const bool alpha = channels == PngChannels::Rgba;
    std::vector<uint8_t> raw;
    // One filter byte starts each row, so a 10-pixel RGB row takes 31 bytes and an RGBA row 41.
    raw.reserve(static_cast<size_t>(height) * (1 + (alpha ? 4 : 3) * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            if (alpha) raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // compress2 takes the buffer's capacity in packedSize and leaves the real length there, which
    // the resize below needs.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    const uint8_t colourType = alpha ? 6 : 2;               // 8-bit RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels, PngChannels channels,
              std::string* why) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, pixels, channels);
    if (bytes.empty()) {
        if (why) *why = "cannot encode the picture for " + path;
        return false;
    }
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return files::SaveFile(path, contents, why) == files::SaveResult::Saved;
}

}  // namespace pelo

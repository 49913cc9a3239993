// The tools' PNG writer: a file other programs can read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include <zlib.h>

#include "canvas.h"

namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(ContactPng, HeaderChunksAndPixelsRoundTrip) {
    pelo::contact::Canvas cv(3, 2, 0x000000);
    cv.Set(0, 0, 0xFF0000);
    cv.Set(2, 1, 0x0000FF);
    const std::vector<uint8_t> png = pelo::contact::EncodePng(cv);
    ASSERT_GT(png.size(), 8u + 25u + 12u + 12u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    EXPECT_EQ(Be32(png, 16), 3u);  // IHDR width
    EXPECT_EQ(Be32(png, 20), 2u);  // IHDR height

    // Walk the chunks, check every CRC, and inflate the image data.
    size_t at = 8;
    std::vector<uint8_t> idat;
    std::vector<std::string> types;
    while (at + 12 <= png.size()) {
        const uint32_t len = Be32(png, at);
        ASSERT_LE(at + 12 + len, png.size());
        types.emplace_back(png.begin() + at + 4, png.begin() + at + 8);
        EXPECT_EQ(crc32(0, png.data() + at + 4, len + 4), Be32(png, at + 8 + len)) << types.back();
        if (types.back() == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::vector<uint8_t> raw(2 * (1 + 3 * 3));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    const std::vector<uint8_t> want = {0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    EXPECT_EQ(raw, want);
}

}  // namespace

// The tools' PNG writer: a file other programs can read back.
#include "png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include <zlib.h>

#include "canvas.h"

namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Decoded {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;
    std::vector<uint8_t> raw;  // the inflated rows, each with its filter byte
};

// Checks the signature, walks the chunks checking every CRC, and inflates the
// image data into `rawSize` bytes.
Decoded Decode(const std::vector<uint8_t>& png, size_t rawSize) {
    Decoded d;
    EXPECT_GT(png.size(), 8u + 25u + 12u + 12u);
    if (png.size() <= 8u + 25u + 12u + 12u) return d;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    d.width = Be32(png, 16);
    d.height = Be32(png, 20);
    d.colourType = png[25];

    size_t at = 8;
    std::vector<uint8_t> idat;
    std::vector<std::string> types;
    while (at + 12 <= png.size()) {
        const uint32_t len = Be32(png, at);
        EXPECT_LE(at + 12 + len, png.size());
        if (at + 12 + len > png.size()) return d;
        types.emplace_back(png.begin() + at + 4, png.begin() + at + 8);
        EXPECT_EQ(crc32(0, png.data() + at + 4, len + 4), Be32(png, at + 8 + len)) << types.back();
        if (types.back() == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    d.raw.resize(rawSize);
    uLongf size = rawSize;
    EXPECT_EQ(uncompress(d.raw.data(), &size, idat.data(), idat.size()), Z_OK);
    EXPECT_EQ(size, rawSize);
    return d;
}

TEST(ContactPng, HeaderChunksAndPixelsRoundTrip) {
    pelo::contact::Canvas cv(3, 2, 0x000000);
    cv.Set(0, 0, 0xFF0000);
    cv.Set(2, 1, 0x0000FF);
    const Decoded d = Decode(pelo::contact::EncodePng(cv), 2 * (1 + 3 * 3));
    EXPECT_EQ(d.width, 3u);
    EXPECT_EQ(d.height, 2u);
    EXPECT_EQ(d.colourType, 2);  // RGB
    const std::vector<uint8_t> want = {0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    EXPECT_EQ(d.raw, want);
}

// Icons keep their clear parts: the top byte of each pixel becomes its alpha.
TEST(ContactPng, RgbaKeepsAlpha) {
    const std::vector<uint32_t> pixels = {0xFF102030, 0x00000000, 0x80FFFFFF, 0xFF000000};
    const Decoded d = Decode(pelo::EncodePng(2, 2, pixels, pelo::PngChannels::Rgba), 2 * (1 + 2 * 4));
    EXPECT_EQ(d.colourType, 6);                                               // RGBA
    const std::vector<uint8_t> want = {0, 0x10, 0x20, 0x30, 255, 0, 0, 0, 0,  //
                                       0, 255,  255,  255,  128, 0, 0, 0, 255};
    EXPECT_EQ(d.raw, want);
}

}  // namespace

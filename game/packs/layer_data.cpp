/*
 * Turns the text of a tile layer into one 32-bit number for each cell. CSV is read in a single
 * pass; base64 goes through Unbase64, then through an unpacker if a compression is named, and last
 * through a read of four bytes per cell. The caller's cell count fixes the size expected, so
 * unpacked data never takes more than one byte beyond it. The code after each check counts on
 * Refuse not returning.
 */
#include "packs/layer_data.h"

#include <cctype>
#include <zlib.h>
#include <zstd.h>

namespace pelo::packs {
namespace {

// Gives the six-bit value of a character, 26 for 'a' and 63 for '/', or -1 for one outside the
// alphabet. Unbase64 handles whitespace and '=' before asking.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string Unbase64(std::string_view text, const Where& where) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = Base64Value(c);
        // After the first '=' only whitespace and more '=' may follow.
        if (v < 0 || padding > 0) Refuse(where, "the layer's base64 data holds a character that is not base64");
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            // The cast keeps the low eight bits, so the shifts pick out the three bytes in turn:
            // "TWFu" has the values 19, 22, 5 and 46, which make 0x4D616E, the bytes of "Man".
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One character left over carries six bits, too few for a byte. The padding itself may be left
    // out.
    if (count == 1 || padding > 2) Refuse(where, "the layer's base64 data is cut short");
    // Two characters left over hold 12 bits, one byte and four spare; three hold 18, two bytes and
    // two spare. The spare bits are dropped.
    if (count == 2) out.push_back(static_cast<char>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return out;
}

// Inflates zlib (windowBits 15) or gzip (31) data into exactly `size` bytes.
std::string Inflate(const std::string& in, size_t size, int windowBits, const Where& where) {
    std::string out(size + 1, '\0');  // one more: data that runs longer shows itself
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) Refuse(where, "the layer's data cannot be unpacked");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    const size_t produced = out.size() - z.avail_out;
    // Freed before the checks, since a refusal leaves the function. A stream of size + 1 bytes can
    // still report its end, so the count is tested along with the status.
    inflateEnd(&z);
    if (status != Z_STREAM_END || produced != size)
        Refuse(where, std::string("the layer's ") + (windowBits > 15 ? "gzip" : "zlib") +
                          " data does not unpack to its cells");
    out.resize(size);
    return out;
}

std::string Unzstd(const std::string& in, size_t size, const Where& where) {
    std::string out(size + 1, '\0');
    ZSTD_DCtx* z = ZSTD_createDCtx();
    if (!z) Refuse(where, "the layer's data cannot be unpacked");
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    // Zero means a frame is complete and flushed. Starting at 1 makes empty input, which never
    // enters the loop, count as unfinished.
    size_t status = 1;
    while (status != 0 && input.pos < input.size && output.pos < output.size) {
        status = ZSTD_decompressStream(z, &output, &input);
        if (ZSTD_isError(status)) break;
    }
    ZSTD_freeDCtx(z);
    if (ZSTD_isError(status) || status != 0 || input.pos != input.size || output.pos != size)
        Refuse(where, "the layer's zstd data does not unpack to its cells");
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint32_t> DecodeCsvCells(std::string_view text, size_t cells, const Where& where) {
    std::vector<uint32_t> out;
    out.reserve(cells);
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    while (i < text.size()) {
        uint64_t v = 0;
        const size_t start = i;
        // The bound on v ends the loop at the first digit that takes it past 32 bits, so v cannot
        // overflow however long the number is.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v <= 0xFFFFFFFFu)
            v = v * 10 + static_cast<uint64_t>(text[i++] - '0');
        if (i == start) Refuse(where, "the layer's CSV data holds something that is not a tile number");
        if (v > 0xFFFFFFFFu) Refuse(where, "the layer's CSV data holds a tile number beyond 32 bits");
        if (out.size() == cells) Refuse(where, "the layer's CSV data holds more tiles than the layer has cells");
        out.push_back(static_cast<uint32_t>(v));
        skipSpace();
        // A comma after the last number is accepted, because the loop then ends; two commas in a
        // row are refused, because the next round finds no digit.
        if (i < text.size()) {
            if (text[i] != ',') Refuse(where, "the layer's CSV data holds something that is not a tile number");
            ++i;
            skipSpace();
        }
    }
    if (out.size() != cells) Refuse(where, "the layer's CSV data holds fewer tiles than the layer has cells");
    return out;
}

std::vector<uint32_t> DecodeBase64Cells(std::string_view text, std::string_view compression, size_t cells,
                                        const Where& where) {
    const size_t size = cells * 4;
    std::string bytes = Unbase64(text, where);
    if (compression == "zlib")
        bytes = Inflate(bytes, size, 15, where);
    else if (compression == "gzip")
        bytes = Inflate(bytes, size, 31, where);
    else if (compression == "zstd")
        bytes = Unzstd(bytes, size, where);
    else if (!compression.empty())
        Refuse(where, "the layer's data is compressed with \"" + std::string(compression) +
                          "\", which is none of zlib, gzip and zstd");
    // Only uncompressed data can fail here, as both unpackers have already checked the size.
    if (bytes.size() != size) Refuse(where, "the layer's base64 data does not hold one tile for each cell");
    std::vector<uint32_t> out(cells);
    for (size_t c = 0; c < cells; ++c) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * c);
        // Built byte by byte, so the machine's own byte order plays no part: 01 02 00 80 gives
        // 0x80000201. The top byte is made unsigned first because 128 or more shifted by 24 does
        // not fit a signed int.
        out[c] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    return out;
}

}  // namespace pelo::packs

/*
 * Gives stage-map tests a file source that turns down reads, a comparison that puts the first
 * mismatch between two stage records into words, and encoders for layer data. Deflate and Zstd
 * each turn raw bytes into one complete compressed stream, and Base64 turns bytes, compressed or
 * not, into text. The functions share no state.
 */
#pragma once
// Helpers for tests of stage maps: a map that names no file, and the first
// way two stage records differ in what a map carries.
#include <algorithm>
#include <string>
#include <zlib.h>
#include <zstd.h>

#include "packs/tiled_map.h"
#include "stages/stage_record.h"

namespace pelo::test {

class NoFiles : public packs::FileSource {
public:
    // No return follows the call to Refuse, so this relies on Refuse not coming back.
    std::string Read(const std::string& path, size_t, const packs::Where& asker) override {
        packs::Refuse(asker, "cannot read " + path);
    }
    void CheckPath(const std::string&, const packs::Where&) override {}
};

inline std::string PosText(Pos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Both arrays share N, so tables of different sizes don't compile. The slot number reported counts
// from 0.
template <size_t N>
std::string TableDifference(const char* what, const std::array<Pos, N>& a, const std::array<Pos, N>& b) {
    for (size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i]))
            return std::string(what) + " " + std::to_string(i) + ": " + PosText(a[i]) + " vs " + PosText(b[i]);
    return {};
}

// Empty when the object tables, start, facing, background and summon agree.
inline std::string FirstDifference(const StageRecord& a, const StageRecord& b) {
    // All eight tables are compared before the loop starts; their order here decides which
    // difference is reported.
    for (std::string d : {TableDifference("block", a.blocks, b.blocks), TableDifference("spike", a.spikes, b.spikes),
                          TableDifference("spring", a.springs, b.springs), TableDifference("ivy", a.ivy, b.ivy),
                          TableDifference("donut", a.donuts, b.donuts), TableDifference("warp A", a.warpA, b.warpA),
                          TableDifference("warp B", a.warpB, b.warpB), TableDifference("warp C", a.warpC, b.warpC)})
        if (!d.empty()) return d;
    if (!(a.goal == b.goal)) return "goal " + PosText(a.goal) + " vs " + PosText(b.goal);
    if (!(a.drink == b.drink)) return "drink " + PosText(a.drink) + " vs " + PosText(b.drink);
    if (!(a.crate == b.crate)) return "crate " + PosText(a.crate) + " vs " + PosText(b.crate);
    if (!(a.start == b.start)) return "start " + PosText(a.start) + " vs " + PosText(b.start);
    if (a.facing != b.facing) return "facing";
    const BackgroundGradient &x = a.background, &y = b.background;
    if (x.orientation != y.orientation) return "gradient";
    // Terms are compared one by one, so 1/2 and 2/4 count as different.
    for (auto [f, g] : {std::pair{x.red, y.red}, std::pair{x.green, y.green}, std::pair{x.blue, y.blue}})
        if (f.a != g.a || f.num != g.num || f.den != g.den) return "colour formula";
    if (a.summonEnabled != b.summonEnabled) return "summon";
    return {};
}

// Layer data as Tiled packs it.
inline std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of up to three bytes gives four characters. A lone byte 77 makes v = 77 << 16,
    // whose top two digits are 19 and 16, giving "TQ==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// zlib (windowBits 15) or gzip (31).
inline std::string Deflate(const std::string& bytes, int windowBits) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after deflateInit2, since it depends on the stream's settings. With
    // room for the whole result, one Z_FINISH call can complete the stream.
    std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts off the unused tail of the buffer.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string Zstd(const std::string& bytes) {
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    // Compresses at level 3 into the worst-case buffer, then shrinks it to the size returned.
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

}  // namespace pelo::test

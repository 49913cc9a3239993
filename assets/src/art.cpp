#include <array>
#include <vector>

#include "packed.h"

namespace pelo::art {
namespace {

constexpr size_t kCount = static_cast<size_t>(Sheet::Count);

struct Unpacked {
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> alpha;
    Image image;
};

struct Table {
    std::array<Unpacked, kCount> sheets;
    std::array<const char*, kCount> names{};
};

Table Unpack() {
    Table t;
    t.names.fill("?");
    for (size_t i = 0; i < packed::kSheetCount; ++i) {
        const packed::PackedSheet& p = packed::kSheets[i];
        const auto index = static_cast<size_t>(p.sheet);
        if (index >= kCount) continue;
        Unpacked& u = t.sheets[index];
        const size_t size = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
        u.pixels.reserve(size);
        for (size_t r = 0; r + 1 < p.runValues; r += 2) {
            const uint32_t value = p.runs[r + 1];
            for (uint32_t n = 0; n < p.runs[r]; ++n) {
                if (p.cutout) {
                    const bool drawn = (value >> 24) != 0;
                    u.pixels.push_back(drawn ? (value & 0x00FFFFFFu) : kKeyColour);
                    u.alpha.push_back(drawn ? 255 : 0);
                } else {
                    u.pixels.push_back(value & 0x00FFFFFFu);
                }
            }
        }
        // A short or long run list would be a builder bug; never hand out a bad size.
        u.pixels.resize(size, 0);
        if (p.cutout) u.alpha.resize(size, 0);
        u.image.width = p.width;
        u.image.height = p.height;
        u.image.pixels = u.pixels.data();
        u.image.alpha = p.cutout ? u.alpha.data() : nullptr;
        t.names[index] = p.name;
    }
    return t;
}

const Table& Sheets() {
    static const Table table = Unpack();
    return table;
}

}  // namespace

const Image& Get(Sheet sheet) {
    static const Image empty;
    const auto index = static_cast<size_t>(sheet);
    if (index >= kCount) return empty;
    return Sheets().sheets[index].image;
}

const char* Name(Sheet sheet) {
    const auto index = static_cast<size_t>(sheet);
    if (index >= kCount) return "?";
    return Sheets().names[index];
}

}  // namespace pelo::art

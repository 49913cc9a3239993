#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "packed.h"

namespace pelo::art {
namespace {

constexpr size_t kCount = static_cast<size_t>(Sheet::Count);

// Each sheet is unpacked at its first use: a program start-up that shows only
// the title never pays for the ending's pictures.
struct Unpacked {
    std::once_flag once;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> alpha;
    Image image;
};

const packed::PackedSheet* Packed(size_t index) {
    for (size_t i = 0; i < packed::kSheetCount; ++i)
        if (static_cast<size_t>(packed::kSheets[i].sheet) == index) return &packed::kSheets[i];
    return nullptr;
}

void Unpack(const packed::PackedSheet& p, Unpacked& u) {
    const size_t size = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    // A short run list would be a builder bug: the rest stays 0; a long one is cut.
    u.pixels.assign(size, 0);
    if (p.cutout) u.alpha.assign(size, 0);
    size_t at = 0;
    for (size_t r = 0; r + 1 < p.runValues && at < size; r += 2) {
        const size_t n = std::min<size_t>(p.runs[r], size - at);
        const uint32_t value = p.runs[r + 1];
        const bool drawn = !p.cutout || (value >> 24) != 0;
        std::fill_n(u.pixels.begin() + static_cast<long>(at), n, drawn ? (value & 0x00FFFFFFu) : kKeyColour);
        if (p.cutout) std::fill_n(u.alpha.begin() + static_cast<long>(at), n, drawn ? 255 : 0);
        at += n;
    }
    u.image.width = p.width;
    u.image.height = p.height;
    u.image.pixels = u.pixels.data();
    u.image.alpha = p.cutout ? u.alpha.data() : nullptr;
}

}  // namespace

const Image& Get(Sheet sheet) {
    static const Image empty;
    static std::array<Unpacked, kCount> sheets;
    const auto index = static_cast<size_t>(sheet);
    if (index >= kCount) return empty;
    Unpacked& u = sheets[index];
    std::call_once(u.once, [&] {
        if (const packed::PackedSheet* p = Packed(index)) Unpack(*p, u);
    });
    return u.image;
}

const char* Name(Sheet sheet) {
    const auto index = static_cast<size_t>(sheet);
    const packed::PackedSheet* p = index < kCount ? Packed(index) : nullptr;
    return p ? p->name : "?";
}

}  // namespace pelo::art

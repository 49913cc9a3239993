#include "core/pixels.h"

#include <algorithm>

namespace pelo {

void PixelBuffer::FillRect(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width - 1);
    y2 = std::min(y2, height - 1);
    for (int y = y1; y <= y2; ++y) std::fill(&At(x1, y), &At(x1, y) + std::max(0, x2 - x1 + 1), colour);
}

long Blit(PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy, Rop rop) {
    // Clip the source rectangle, then the destination, moving both together.
    auto clip = [&](int& pos, int& other, int& size, int limit) {
        if (pos < 0) {
            size += pos;
            other -= pos;
            pos = 0;
        }
        if (pos + size > limit) size = limit - pos;
    };
    clip(sx, dx, w, src.width);
    clip(sy, dy, h, src.height);
    clip(dx, sx, w, dst.width);
    clip(dy, sy, h, dst.height);
    if (w <= 0 || h <= 0) return 0;

    for (int row = 0; row < h; ++row) {
        const uint32_t* from = &src.pixels[static_cast<size_t>(sy + row) * src.width + sx];
        uint32_t* to = &dst.pixels[static_cast<size_t>(dy + row) * dst.width + dx];
        switch (rop) {
            case Rop::Copy: std::copy(from, from + w, to); break;
            case Rop::And:
                for (int i = 0; i < w; ++i) to[i] &= from[i] | kOpaque;
                break;
            case Rop::Xor:
                for (int i = 0; i < w; ++i) to[i] ^= from[i] & ~kOpaque;
                break;
        }
    }
    return static_cast<long>(w) * h;
}

}  // namespace pelo

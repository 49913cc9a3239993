/*
 * Works out which part of a rectangle transfer lands inside both buffers and writes it row by row.
 * Blit and BlitWithin differ only in the destination window they give to Clip; the Transfer it
 * returns goes to Apply, which does the writing. BlitArea stops after Clip and counts. A transfer
 * with nothing left travels as a zero or negative size until Empty catches it.
 */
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
    // Both ends are included, hence the one added: x 2 to 5 fills four pixels. Clipping can leave
    // x2 below x1, and the count is then held at zero.
    for (int y = y1; y <= y2; ++y) std::fill(&At(x1, y), &At(x1, y) + std::max(0, x2 - x1 + 1), colour);
}

namespace {

// A transfer clipped against both buffers: both rectangles move together.
struct Transfer {
    int dx, dy, w, h, sx, sy;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// Cutting the low end moves both positions equally, so each remaining pixel keeps its partner: pos
// -5, other 0, size 32 with low 0 become 0, 5 and 27. Cutting the high end changes the size alone,
// possibly to below zero.
void ClipSide(int& pos, int& other, int& size, int low, int high) {
    if (pos < low) {
        size -= low - pos;
        other += low - pos;
        pos = low;
    }
    if (pos + size > high) size = high - pos;
}

Transfer Clip(const PixelRect& into, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy) {
    Transfer t{dx, dy, w, h, sx, sy};
    ClipSide(t.sx, t.dx, t.w, 0, src.width);
    ClipSide(t.sy, t.dy, t.h, 0, src.height);
    // The source is already clipped; moving its start here shortens the size equally, so its far
    // end stays inside.
    ClipSide(t.dx, t.sx, t.w, into.x, into.x + into.width);
    ClipSide(t.dy, t.sy, t.h, into.y, into.y + into.height);
    return t;
}

long Apply(PixelBuffer& dst, const Transfer& t, const PixelBuffer& src, Rop rop) {
    // Must come before the cast below, which would turn a negative width into a huge one.
    if (t.Empty()) return 0;
    // Plain copies of the sizes: a pixel store could alias an int in memory,
    // and the loops would then neither know their length nor be vectorised.
    const size_t w = static_cast<size_t>(t.w);
    for (int row = 0; row < t.h; ++row) {
        const uint32_t* from = &src.pixels[static_cast<size_t>(t.sy + row) * src.width + t.sx];
        uint32_t* to = &dst.pixels[static_cast<size_t>(t.dy + row) * dst.width + t.dx];
        switch (rop) {
            case Rop::Copy: std::copy(from, from + w, to); break;
            case Rop::And:
                // The OR keeps the destination's top byte through the AND; masking with ~kOpaque
                // does the same for the XOR.
                for (size_t i = 0; i < w; ++i) to[i] &= from[i] | kOpaque;
                break;
            case Rop::Xor:
                for (size_t i = 0; i < w; ++i) to[i] ^= from[i] & ~kOpaque;
                break;
        }
    }
    return static_cast<long>(t.w) * t.h;
}

PixelRect Whole(const PixelBuffer& b) { return {0, 0, b.width, b.height}; }

PixelRect Meet(const PixelRect& a, const PixelRect& b) {
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.width, b.x + b.width), y2 = std::min(a.y + a.height, b.y + b.height);
    return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace

long Blit(PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy, Rop rop) {
    return Apply(dst, Clip(Whole(dst), dx, dy, w, h, src, sx, sy), src, rop);
}

long BlitWithin(PixelBuffer& dst, const PixelRect& within, int dx, int dy, int w, int h, const PixelBuffer& src, int sx,
                int sy, Rop rop) {
    return Apply(dst, Clip(Meet(within, Whole(dst)), dx, dy, w, h, src, sx, sy), src, rop);
}

long BlitArea(const PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy) {
    const auto t = Clip(Whole(dst), dx, dy, w, h, src, sx, sy);
    return t.Empty() ? 0 : static_cast<long>(t.w) * t.h;
}

}  // namespace pelo

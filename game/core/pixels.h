#pragma once
// 32-bit pixel buffers and the three block-transfer operations the drawing uses.
// Pixels are 0xFFRRGGBB: the top byte stays 0xFF so a shell can show a buffer
// as an opaque image without converting it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelo {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t Rgb(int r, int g, int b) {
    return kOpaque | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, uint32_t fill = kBlack) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    void Fill(uint32_t colour) { pixels.assign(pixels.size(), colour); }
    // Filled rectangle with both corners included, clipped to the buffer.
    void FillRect(int x1, int y1, int x2, int y2, uint32_t colour);
};

enum class Rop { Copy, And, Xor };

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Transfers a w x h rectangle from (sx, sy) of src to (dx, dy) of dst, clipped
// against both buffers. Returns the number of pixels written.
long Blit(PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy, Rop rop);

// The same transfer, but only the part that lands inside `within`: there it
// writes exactly what the whole transfer writes, elsewhere nothing.
long BlitWithin(PixelBuffer& dst, const PixelRect& within, int dx, int dy, int w, int h, const PixelBuffer& src, int sx,
                int sy, Rop rop);

// How many pixels Blit would write, without writing them.
long BlitArea(const PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& src, int sx, int sy);

// A masked picture: the mask ANDed, then the image XORed at the same place.
inline void BlitMasked(PixelBuffer& dst, int dx, int dy, int w, int h, const PixelBuffer& image, int ix, int iy,
                       const PixelBuffer& mask, int mx, int my) {
    Blit(dst, dx, dy, w, h, mask, mx, my, Rop::And);
    Blit(dst, dx, dy, w, h, image, ix, iy, Rop::Xor);
}

}  // namespace pelo

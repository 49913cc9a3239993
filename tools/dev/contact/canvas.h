#pragma once
// The contact sheet's drawing surface, written out by the tools' PNG writer.
#include <cstdint>
#include <string>
#include <vector>

#include "png.h"

namespace pelo::contact {

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB

    Canvas(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
    }
    uint32_t Get(int x, int y) const {
        if (x >= 0 && y >= 0 && x < width && y < height) return pixels[static_cast<size_t>(y) * width + x];
        return 0;
    }
};

// The encoded file; empty if compression failed.
inline std::vector<uint8_t> EncodePng(const Canvas& c) { return pelo::EncodePng(c.width, c.height, c.pixels); }
inline bool WritePng(const std::string& path, const Canvas& c) {
    return pelo::WritePng(path, c.width, c.height, c.pixels);
}

}  // namespace pelo::contact

/*
 * Brings the shown picture up to date with the back buffer and collects the repainted area as
 * rectangles, one run of changed rows per block column.
 */
#include "shell/changed_area.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelo::shell {

QRegion CopyChanges(const PixelBuffer& from, QImage& shown) {
    const int w = std::min(from.width, shown.width());
    const int h = std::min(from.height, shown.height());
    // Rounded up: a width of 70 gives 3 blocks, the last only 6 pixels wide.
    const int blocks = (w + kChangeBlock - 1) / kChangeBlock;
    // For each block column, the first row of the run of changed rows now open (-1: none).
    std::vector<int> openedAt(static_cast<size_t>(blocks), -1);
    QRegion changed;
    auto close = [&](int block, int endRow) {
        int& top = openedAt[static_cast<size_t>(block)];
        if (top < 0) return;
        const int x = block * kChangeBlock;
        changed += QRect(x, top, std::min(kChangeBlock, w - x), endRow - top);
        top = -1;
    };
    for (int y = 0; y < h; ++y) {
        // Rows start at multiples of from.width, not of the shared width w.
        const uint32_t* in = &from.pixels[static_cast<size_t>(y) * static_cast<size_t>(from.width)];
        auto* out = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        const bool rowChanged = std::memcmp(out, in, static_cast<size_t>(w) * sizeof(uint32_t)) != 0;
        for (int b = 0; b < blocks; ++b) {
            const int x = b * kChangeBlock;
            const size_t bytes = static_cast<size_t>(std::min(kChangeBlock, w - x)) * sizeof(uint32_t);
            if (rowChanged && std::memcmp(out + x, in + x, bytes) != 0) {
                std::memcpy(out + x, in + x, bytes);
                if (openedAt[static_cast<size_t>(b)] < 0) openedAt[static_cast<size_t>(b)] = y;
            } else {
                // Unchanged rows come here too, to end open runs. A block changed in rows 10 to 12
                // closes at y = 13, with height 3.
                close(b, y);
            }
        }
    }
    // Runs that reach the bottom row met no unchanged row to close them.
    for (int b = 0; b < blocks; ++b) close(b, h);
    return changed;
}

}  // namespace pelo::shell

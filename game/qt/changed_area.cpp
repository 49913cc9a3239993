/*
 * Brings the shown picture up to date with the back buffer and reports the rectangles it rewrote.
 * Each row is compared in blocks; a block column keeps a run open while its rows differ, and the
 * run becomes one rectangle at the first equal row or at the area's end.
 */
#include "qt/changed_area.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelo::shell {

namespace {

// CopyChanges over one rectangle of both pictures.
void CopyChangesIn(const PixelBuffer& from, QImage& shown, const QRect& area, ChangedBlocks& changed) {
    // Rounded up so that a narrower last block is covered: a width of 70 gives (70 + 31) / 32 = 3
    // blocks, the last 6 pixels wide.
    const int blocks = (area.width() + kChangeBlock - 1) / kChangeBlock;
    // For each block column, the first row of the run of changed rows now open (-1: none).
    std::vector<int> openedAt(static_cast<size_t>(blocks), -1);
    // Ends the open run of a column, if there is one; endRow is the first row no longer in it.
    auto close = [&](int block, int endRow) {
        int& top = openedAt[static_cast<size_t>(block)];
        if (top < 0) return;
        const int x = area.x() + block * kChangeBlock;
        changed.emplace_back(x, top, std::min(kChangeBlock, area.right() + 1 - x), endRow - top);
        top = -1;
    };
    for (int y = area.y(); y <= area.bottom(); ++y) {
        const uint32_t* in = &from.pixels[static_cast<size_t>(y) * static_cast<size_t>(from.width)] + area.x();
        auto* out = reinterpret_cast<uint32_t*>(shown.scanLine(y)) + area.x();
        // One comparison of the whole row spares the block comparisons when nothing changed. The
        // loop below still runs then, because open runs must be closed.
        const bool rowChanged = std::memcmp(out, in, static_cast<size_t>(area.width()) * sizeof(uint32_t)) != 0;
        for (int b = 0; b < blocks; ++b) {
            const int x = b * kChangeBlock;
            const size_t bytes = static_cast<size_t>(std::min(kChangeBlock, area.width() - x)) * sizeof(uint32_t);
            if (rowChanged && std::memcmp(out + x, in + x, bytes) != 0) {
                std::memcpy(out + x, in + x, bytes);
                if (openedAt[static_cast<size_t>(b)] < 0) openedAt[static_cast<size_t>(b)] = y;
            } else {
                close(b, y);
            }
        }
    }
    // Runs that reach the last row have met no equal row to close them.
    for (int b = 0; b < blocks; ++b) close(b, area.bottom() + 1);
}

}  // namespace

ChangedBlocks CopyChangedBlocks(const PixelBuffer& from, QImage& shown, const std::vector<PixelRect>* within) {
    const QRect shared(0, 0, std::min(from.width, shown.width()), std::min(from.height, shown.height()));
    ChangedBlocks changed;
    if (!within) {
        CopyChangesIn(from, shown, shared, changed);
        return changed;
    }
    for (const PixelRect& r : *within) {
        // Clipped to the shared area, since the copying does no bounds checks of its own.
        const QRect area = QRect(r.x, r.y, r.width, r.height) & shared;
        if (!area.isEmpty()) CopyChangesIn(from, shown, area, changed);
    }
    return changed;
}

namespace {
QRegion ToRegion(const ChangedBlocks& blocks) {
    QRegion region;
    for (const QRect& r : blocks) region += r;
    return region;
}
}  // namespace

QRegion CopyChanges(const PixelBuffer& from, QImage& shown) { return ToRegion(CopyChangedBlocks(from, shown)); }

QRegion CopyChanges(const PixelBuffer& from, QImage& shown, const std::vector<PixelRect>& within) {
    return ToRegion(CopyChangedBlocks(from, shown, &within));
}

}  // namespace pelo::shell

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "play/draw.h"

namespace pelo {
namespace {

// The play area is compared and redrawn in square squares of this side.
constexpr int kSquare = 16;
constexpr int kSquares = (kPlayArea + kSquare - 1) / kSquare;
using SquareMap = bool[kSquares][kSquares];

bool Reaches(const DrawOp& op, const PixelRect& r) {
    return op.x < r.x + r.width && r.x < op.x + op.width && op.y < r.y + r.height && r.y < op.y + op.height;
}

void Draw(PixelBuffer& picture, const DrawList& ops, const PixelRect& within) {
    for (const DrawOp& op : ops)
        if (Reaches(op, within))
            BlitWithin(picture, within, op.x, op.y, op.width, op.height, *op.src, op.sx, op.sy, op.rop);
}

void DrawWhole(Game& g, const DrawList& ops, bool copyBackground) {
    PixelBuffer& picture = g.backBuffer;
    if (copyBackground) Blit(picture, 0, 0, kPlayArea, kPlayArea, g.background, 0, 0, Rop::Copy);
    for (const DrawOp& op : ops) Blit(picture, op.x, op.y, op.width, op.height, *op.src, op.sx, op.sy, op.rop);
    g.changed.push_back({0, 0, kPlayArea, kPlayArea});
    g.shown.settledBeyond = false;
}

// Past this share of changed squares, drawing the whole picture costs less.
constexpr int kMostSquares = kSquares * kSquares * 2 / 3;

// Marks the squares of the play area a transfer reaches into.
void Mark(SquareMap& dirty, const DrawOp& op) {
    const int x1 = std::max(op.x, 0), y1 = std::max(op.y, 0);
    const int x2 = std::min(op.x + op.width, kPlayArea), y2 = std::min(op.y + op.height, kPlayArea);
    if (x1 >= x2 || y1 >= y2) return;
    for (int by = y1 / kSquare; by <= (y2 - 1) / kSquare; ++by)
        for (int bx = x1 / kSquare; bx <= (x2 - 1) / kSquare; ++bx) dirty[by][bx] = true;
}

// Beyond the play area no background is copied: there each frame's
// transfers land on what the frames before left. The two strips, and whether
// the transfers reaching them are the same in both lists.
PixelRect RightStrip(const PixelBuffer& p) { return {kPlayArea, 0, p.width - kPlayArea, p.height}; }
PixelRect BottomStrip(const PixelBuffer& p) { return {0, kPlayArea, kPlayArea, p.height - kPlayArea}; }

bool SameBeyond(const PixelBuffer& p, const DrawList& a, const DrawList& b) {
    const PixelRect right = RightStrip(p), bottom = BottomStrip(p);
    auto beyond = [&](const DrawOp& op) { return Reaches(op, right) || Reaches(op, bottom); };
    auto i = a.begin(), j = b.begin();
    for (;;) {
        i = std::find_if(i, a.end(), beyond);
        j = std::find_if(j, b.end(), beyond);
        if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
        if (!(*i == *j)) return false;
        ++i, ++j;
    }
}

std::vector<uint32_t> Beyond(const PixelBuffer& p) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < p.height; ++y) {
        const auto row = p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width;
        pixels.insert(pixels.end(), row + (y < kPlayArea ? kPlayArea : 0), row + p.width);
    }
    return pixels;
}

// Lands this frame's transfers beyond the play area. Once landing them left
// those pixels as they were, the same transfers would leave them so again
// (each pixel there is a fixed point of them): then they are not landed.
void DrawBeyond(Game& g, const DrawList& ops, bool sameTransfers) {
    PixelBuffer& picture = g.backBuffer;
    if (sameTransfers && g.shown.settledBeyond) return;
    const std::vector<uint32_t> old = sameTransfers ? Beyond(picture) : std::vector<uint32_t>{};
    Draw(picture, ops, RightStrip(picture));
    Draw(picture, ops, BottomStrip(picture));
    g.shown.settledBeyond = sameTransfers && Beyond(picture) == old;
}

}  // namespace

void RenderFrame(Game& g, DrawList& ops) {
    PixelBuffer& picture = g.backBuffer;
    g.blits = static_cast<long>(ops.size());
    g.blitPixels = 0;
    for (const DrawOp& op : ops)
        g.blitPixels += BlitArea(picture, op.x, op.y, op.width, op.height, *op.src, op.sx, op.sy);

    const bool copyPending = g.backgroundCopyPending;
    g.backgroundCopyPending = false;
    g.changed.clear();
    // Each pixel of the play area is the background's under the transfers
    // that reach it, in order; where both frames list the same transfers at
    // the same places over the same background, the old pixel is the new one.
    const ShownDrawing& before = g.shown;
    if (!copyPending || !before.valid || before.backgroundVersion != g.backgroundVersion) {
        DrawWhole(g, ops, copyPending);
    } else {
        SquareMap dirty = {};
        for (size_t i = 0; i < std::max(before.ops.size(), ops.size()); ++i) {
            if (i < before.ops.size() && i < ops.size() && before.ops[i] == ops[i]) continue;
            if (i < before.ops.size()) Mark(dirty, before.ops[i]);
            if (i < ops.size()) Mark(dirty, ops[i]);
        }
        int count = 0;
        for (const auto& row : dirty) count += static_cast<int>(std::count(std::begin(row), std::end(row), true));
        if (count > kMostSquares) {
            DrawWhole(g, ops, true);
        } else {
            // Runs of changed squares along each row, joined down the rows
            // while they keep the same span, are drawn afresh.
            for (int by = 0; by < kSquares; ++by) {
                for (int bx = 0; bx < kSquares;) {
                    if (!dirty[by][bx]) {
                        ++bx;
                        continue;
                    }
                    const int first = bx;
                    while (bx < kSquares && dirty[by][bx]) ++bx;
                    const auto sameSpan = [&](int row) {
                        for (int x = first; x < bx; ++x)
                            if (!dirty[row][x]) return false;
                        return (first == 0 || !dirty[row][first - 1]) && (bx == kSquares || !dirty[row][bx]);
                    };
                    int last = by;
                    while (last + 1 < kSquares && sameSpan(last + 1)) ++last;
                    for (int row = by + 1; row <= last; ++row) std::fill(&dirty[row][first], &dirty[row][bx], false);
                    const int x = first * kSquare, y = by * kSquare;
                    const PixelRect run{x, y, std::min(bx * kSquare, kPlayArea) - x,
                                        std::min((last + 1) * kSquare, kPlayArea) - y};
                    Blit(picture, run.x, run.y, run.width, run.height, g.background, run.x, run.y, Rop::Copy);
                    Draw(picture, ops, run);
                    g.changed.push_back(run);
                }
            }
            DrawBeyond(g, ops, SameBeyond(picture, before.ops, ops));
        }
    }
    std::swap(g.shown.ops, ops);
    g.shown.backgroundVersion = g.backgroundVersion;
    g.shown.valid = copyPending;
}

}  // namespace pelo

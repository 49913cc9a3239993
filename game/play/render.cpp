#include <algorithm>
#include <utility>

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
            // Beyond the play area no background is copied: there every
            // transfer lands on what the frames before left, as it always has.
            Draw(picture, ops, {kPlayArea, 0, picture.width - kPlayArea, picture.height});
            Draw(picture, ops, {0, kPlayArea, kPlayArea, picture.height - kPlayArea});
        }
    }
    std::swap(g.shown.ops, ops);
    g.shown.backgroundVersion = g.backgroundVersion;
    g.shown.valid = copyPending;
}

}  // namespace pelo

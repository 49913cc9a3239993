#include <algorithm>

#include "play/draw.h"

namespace pelo {
namespace {

// The play area is compared and redrawn in square squares of this side.
constexpr int kSquare = 32;
constexpr int kSquares = (kPlayArea + kSquare - 1) / kSquare;
using SquareMap = bool[kSquares][kSquares];

void Draw(PixelBuffer& picture, const DrawList& ops, const PixelRect& within) {
    for (const DrawOp& op : ops)
        BlitWithin(picture, within, op.x, op.y, op.width, op.height, *op.src, op.sx, op.sy, op.rop);
}

// Marks the squares of the play area a transfer reaches into.
void Mark(SquareMap& dirty, const DrawOp& op) {
    const int x1 = std::max(op.x, 0), y1 = std::max(op.y, 0);
    const int x2 = std::min(op.x + op.width, kPlayArea), y2 = std::min(op.y + op.height, kPlayArea);
    if (x1 >= x2 || y1 >= y2) return;
    for (int by = y1 / kSquare; by <= (y2 - 1) / kSquare; ++by)
        for (int bx = x1 / kSquare; bx <= (x2 - 1) / kSquare; ++bx) dirty[by][bx] = true;
}

}  // namespace

void RenderFrame(Game& g, DrawList ops) {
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
        if (copyPending) Blit(picture, 0, 0, kPlayArea, kPlayArea, g.background, 0, 0, Rop::Copy);
        Draw(picture, ops, {0, 0, picture.width, picture.height});
        g.changed.push_back({0, 0, kPlayArea, kPlayArea});
    } else {
        SquareMap dirty = {};
        for (size_t i = 0; i < std::max(before.ops.size(), ops.size()); ++i) {
            if (i < before.ops.size() && i < ops.size() && before.ops[i] == ops[i]) continue;
            if (i < before.ops.size()) Mark(dirty, before.ops[i]);
            if (i < ops.size()) Mark(dirty, ops[i]);
        }
        // Each run of changed squares along a row of them is drawn afresh.
        for (int by = 0; by < kSquares; ++by) {
            for (int bx = 0; bx < kSquares;) {
                if (!dirty[by][bx]) {
                    ++bx;
                    continue;
                }
                const int first = bx;
                while (bx < kSquares && dirty[by][bx]) ++bx;
                const int x = first * kSquare, y = by * kSquare;
                const PixelRect run{x, y, std::min(bx * kSquare, kPlayArea) - x, std::min(kSquare, kPlayArea - y)};
                Blit(picture, run.x, run.y, run.width, run.height, g.background, run.x, run.y, Rop::Copy);
                Draw(picture, ops, run);
                g.changed.push_back(run);
            }
        }
        // Beyond the play area no background is copied: there every transfer
        // lands on what the frames before left, as it always has.
        Draw(picture, ops, {kPlayArea, 0, picture.width - kPlayArea, picture.height});
        Draw(picture, ops, {0, kPlayArea, kPlayArea, picture.height - kPlayArea});
    }
    g.shown = {std::move(ops), g.backgroundVersion, copyPending};
}

}  // namespace pelo

#include "proof/distance.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <queue>

#include "core/tuning.h"

namespace pelo::proof {
namespace {

constexpr int kMargin = 2 * kSpan;   // room around the corner markers
constexpr int kMostCells = 1 << 10;  // on a side: a world far larger than any stage's
constexpr int kDrift = kSpan;        // how far beside what holds her up she may still rise from
constexpr float kBeyond = 1000;      // frames added to the farthest way known, for a cell cut off from the place

}  // namespace

DistanceMap::DistanceMap(const GameState& s, const Ground& ground, Place to, bool powered) {
    // Block 0 and block 1 are the world's corners.
    const int left = std::min<int>(s.BlockX[0], s.BlockX[1]) - kMargin;
    const int right = std::max<int>(s.BlockX[0], s.BlockX[1]) + kMargin;
    const int top = std::min<int>(s.BlockY[0], s.BlockY[1]) - kMargin;
    const int bottom = std::max<int>(s.BlockY[0], s.BlockY[1]) + kMargin;
    x0_ = left;
    y0_ = top;
    columns_ = std::clamp((right - left) / kCell + 1, 1, kMostCells);
    rows_ = std::clamp((bottom - top) / kCell + 1, 1, kMostCells);
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);

    // Calls `f(cell, dx, dy)` for each cell within `half` of p, with the
    // cell's corner less p.
    auto around = [&](Place p, int half, auto&& f) {
        const int c0 = std::max(0, (p.x - half - x0_) / kCell), c1 = std::min(columns_ - 1, (p.x + half - x0_) / kCell);
        const int r0 = std::max(0, (p.y - half - y0_) / kCell), r1 = std::min(rows_ - 1, (p.y + half - y0_) / kCell);
        if (p.x + half < x0_ || p.y + half < y0_) return;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(Cell(c, r), x0_ + c * kCell - p.x, y0_ + r * kCell - p.y);
    };

    // A cell is shut when a block keeps her centre out of all of it.
    std::vector<uint8_t> shut(cells, 0);
    for (int i = 0; i < kBlocks; ++i) {
        if (static_cast<size_t>(i) < ground.moving.size() && ground.moving[static_cast<size_t>(i)]) continue;
        around({s.BlockX[i], s.BlockY[i]}, kSpan, [&](size_t cell, int dx, int dy) {
            if (dx > -kSpan && dx + kCell - 1 < kSpan && dy > -kSpan && dy + kCell - 1 < kSpan) shut[cell] = 1;
        });
    }

    // How much higher she can still get from each cell: a full jump from the
    // top of a block, a spring's throw, a climb up the ivy, or a jump from
    // wherever a moving block was seen; less for each cell above.
    std::vector<int> lift(cells, 0);
    const int jump = powered ? ground.highRise : ground.rise;
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (shut[Cell(c, r + 1)] && !shut[Cell(c, r)]) lift[Cell(c, r)] = jump;
    auto hold = [&](Place p, int half, int height) {
        around(p, half, [&](size_t cell, int, int) { lift[cell] = std::max(lift[cell], height); });
    };
    for (int i = 0; i < kSprings; ++i) hold({s.SpringX[i], s.SpringY[i] - kSpan}, kSpan / 2, ground.highRise);
    for (int i = 0; i < kIvy; ++i) hold({s.IvyX[i], s.IvyY[i]}, kSpan / 2, kSpan);
    for (Place p : ground.movingSeen) hold({p.x, p.y - kSpan}, kSpan / 2, jump);
    // The crate can be pushed anywhere along the floor it stands on, and stood on there.
    const Place crate{s.CrateX, s.CrateY};
    for (int step : {-kCell, kCell})
        for (Place p = crate;; p.x += step) {
            const int at = Index(p), under = Index({p.x, p.y + kSpan});
            if (at < 0 || under < 0 || shut[static_cast<size_t>(at)] || !shut[static_cast<size_t>(under)]) break;
            hold({p.x, p.y - kSpan}, kSpan / 2, jump);
        }
    for (int c = 0; c < columns_; ++c)
        for (int r = rows_ - 2; r >= 0; --r)
            if (!shut[Cell(c, r)]) lift[Cell(c, r)] = std::max(lift[Cell(c, r)], lift[Cell(c, r + 1)] - kCell);
    std::vector<int> rising(cells, 0);  // and from beside it
    constexpr int kBeside = kDrift / kCell;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            for (int d = std::max(0, c - kBeside); d <= std::min(columns_ - 1, c + kBeside); ++d)
                rising[Cell(c, r)] = std::max(rising[Cell(c, r)], lift[Cell(d, r)]);

    // Warps: touching one member puts her on the other.
    std::vector<std::pair<int, int>> warps;  // (from, to) cells
    const std::pair<const i16*, const i16*> pairs[] = {
        {s.WarpAX, s.WarpAY}, {s.WarpBX, s.WarpBY}, {s.WarpCX, s.WarpCY}};
    for (const auto& [wx, wy] : pairs)
        for (int m = 0; m < kWarpMembers; ++m) {
            const int from = Index({wx[m], wy[m]}), into = Index({wx[1 - m], wy[1 - m]});
            if (from >= 0 && into >= 0) warps.emplace_back(from, into);
        }

    // Frames to move one cell: sideways at walking speed, down at falling
    // speed, up at climbing speed; a diagonal move takes the slower of its two.
    const float across = static_cast<float>(kCell) / kWalkStep;
    const float down = static_cast<float>(kCell) / kVertStep;
    const float up = static_cast<float>(kCell) / kClimbStep;

    // Walked backwards from the place: which neighbour reaches each cell in one move.
    frames_.assign(cells, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    if (const int goal = Index(to); goal >= 0) {
        frames_[static_cast<size_t>(goal)] = 0;
        queue.push({0, goal});
    }
    float farthest = 0;
    while (!queue.empty()) {
        const auto [d, at] = queue.top();
        queue.pop();
        if (d > frames_[static_cast<size_t>(at)]) continue;
        farthest = std::max(farthest, d);
        const int c = at % columns_, r = at / columns_;
        auto relax = [&](int from, float step) {
            const size_t f = static_cast<size_t>(from);
            if (shut[f]) return;
            const float nd = d + step;
            if (frames_[f] < 0 || nd < frames_[f]) {
                frames_[f] = nd;
                queue.push({nd, from});
            }
        };
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || c + dc < 0 || c + dc >= columns_ || r + dr < 0 || r + dr >= rows_) continue;
                const int from = (r + dr) * columns_ + (c + dc);
                // The neighbour below (dr > 0) reaches here only by rising.
                if (dr > 0 && rising[static_cast<size_t>(from)] < kCell) continue;
                const float vertical = dr < 0 ? down : dr > 0 ? up : 0;
                const float sideways = dc != 0 ? across : 0;
                relax(from, std::max(vertical, sideways));
            }
        for (const auto& [from, into] : warps)
            if (into == at) relax(from, 1);
    }
    unreached_ = farthest * 2 + kBeyond;
    for (float& f : frames_)
        if (f < 0) f = unreached_;
}

int DistanceMap::Index(Place p) const {
    if (p.x < x0_ || p.y < y0_) return -1;
    const int c = (p.x - x0_) / kCell, r = (p.y - y0_) / kCell;
    if (c >= columns_ || r >= rows_) return -1;
    return r * columns_ + c;
}

double DistanceMap::From(Place p) const {
    // Outside the world she has fallen out of it, or is on her way: far, and
    // farther the farther out.
    const int i = Index(p);
    if (i >= 0) return frames_[static_cast<size_t>(i)];
    const int cx = std::clamp(p.x, x0_, x0_ + columns_ * kCell - 1);
    const int cy = std::clamp(p.y, y0_, y0_ + rows_ * kCell - 1);
    return unreached_ + (std::abs(p.x - cx) + std::abs(p.y - cy)) / static_cast<double>(kWalkStep);
}

}  // namespace pelo::proof

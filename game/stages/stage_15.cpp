// Stage 15: the play area wraps around: off the right edge is back in on the
// left. Each floor of the tower has a wall between her and its spring, and
// the way round is out through one edge and in through the other. Above the
// goal, for the curious, springs at alternate edges bounce her up through the
// wrap to three donuts.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 15",
        .number = 15,
        .start = {80, 170},
        .goal = Pos{48, -212},
        .marker0 = Pos{16, -1200},  // the top of the world
        .marker1 = Pos{272, 492},
        .reach = Reach{0, 0, 1212, 183},
        .blocks = 75,
        .spikes = 26,
        .springs = 11,
        .ivy = 0,
        .donuts = 3,
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(220, -1), Ramp(220, -1), Const(20)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    // Floors. The blocks at X -16 and 336 lie just outside the view, so she
    // walks on across the edge.
    Run(b, 2, 13, -16, 202, 32, 0);    // floor 0: the start
    Run(b, 14, 16, 176, 170, 0, -32);  // its wall
    Run(b, 17, 23, -16, 74, 32, 0);    // floor 1, a hole over spring 0
    Run(b, 24, 25, 304, 74, 32, 0);
    Run(b, 26, 27, -16, -54, 32, 0);  // floor 2, a hole over spring 1
    Run(b, 28, 34, 144, -54, 32, 0);
    Run(b, 35, 37, 176, -86, 0, -32);  // its wall
    Run(b, 38, 39, -16, -180, 32, 0);  // floor 3: the goal's, a hole over spring 2
    Run(b, 40, 43, 80, -180, 32, 0);
    Run(b, 44, 45, 304, -180, 32, 0);
    // The ladder above the goal: a ledge at each edge in turn.
    for (int k = 0; k < 7; ++k) {
        const int x = k % 2 == 0 ? 304 : -16;
        Run(b, 46 + 2 * k, 47 + 2 * k, x, -308 - 128 * k, 32, 0);
    }
    Run(b, 60, 71, -16, 234, 32, 0);  // the foundation
    Run(b, 72, 73, -16, -1200, 352, 0);

    auto& s = r.spikes;
    Run(s, 0, 2, 144, 42, 0, -32);    // the wall of floor 1
    Run(s, 3, 5, 144, -212, 0, -32);  // the wall of floor 3, before the goal
    for (int k = 0; k < 7; ++k) {     // the ladder's middle is no place to be
        const int y = -372 - 128 * k;
        At(s, 6 + 2 * k, 144, y);
        At(s, 7 + 2 * k, 176, y);
    }
    Run(s, 20, 25, 112, -372, 0, -128);

    auto& sp = r.springs;
    At(sp, 0, 240, 170);  // up through the hole in floor 1
    At(sp, 1, 80, 42);    // up through the hole in floor 2
    At(sp, 2, 240, -86);  // up through the hole in floor 3
    At(sp, 3, 16, -212);  // beside the goal: the ladder begins
    for (int k = 0; k < 7; ++k) At(sp, 4 + k, k % 2 == 0 ? 304 : 16, -340 - 128 * k);

    At(r.donuts, 0, 16, -532);  // above the ladder's springs on the left
    At(r.donuts, 1, 16, -788);
    At(r.donuts, 2, 16, -1044);
    return r;
}

// The play area wraps around left and right.
void WrapAround(GameState& s) {
    if (s.HeroX > 330) s.HeroX = -20;
    if (s.HeroX < -22) s.HeroX = 320;
}

}  // namespace

StageEntry Stage15() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kMeadowTiles, .afterFallOutGuard = WrapAround};
    return {row, record};
}

}  // namespace pelo

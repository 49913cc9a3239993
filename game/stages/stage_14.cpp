// Stage 14: the plug. The goal stands one step from the start at the bottom of
// a sealed shaft whose lid, block 14, sinks under whoever stands on it. The
// way onto the lid goes down through the floor, back up by warp A or a spring,
// up the ivy, and across the spikes by warp B.
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 14",
        .number = 14,
        .start = {240, 172},
        .facing = -1,
        .goal = Pos{304, 140},
        .marker0 = Pos{16, -244},
        .marker1 = Pos{304, 492},  // the shaft's foundation
        .reach = Reach{0, 32, 256, 183},
        .blocks = 85,
        .spikes = 18,
        .springs = 2,
        .ivy = 8,
        .donuts = 2,
        .warps = "AB",
        .parking = kLargeWorldParkingWith5000,
        .background = {Orientation::RowsFromTop, Ramp(0, 2, 3), Ramp(0, 1, 2), Ramp(120, -1, 4)},
        .roles = {{Table::Blocks, 14, 14, "sinking block"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    r.drink = {5000, 5000};
    r.crate = {5000, 5000};

    auto& b = r.blocks;
    Run(b, 2, 10, 272, 172, 0, -32);  // the shaft's left wall, up to -84
    Run(b, 11, 12, 144, 204, 32, 0);  // the start, a hole at 208
    At(b, 13, 240, 204);
    At(b, 14, 304, -116);  // the lid that sinks
    At(b, 15, 16, 204);    // the ledge of spring 0 and warp A
    At(b, 16, 48, 204);
    Run(b, 17, 20, 112, 76, 32, 0);    // the ledge below the ivy
    Run(b, 21, 29, 16, 332, 32, 0);    // the floor under the start
    Run(b, 30, 39, 336, 172, 0, -32);  // the shaft's right wall
    Run(b, 40, 48, 16, 364, 32, 0);    // solid rock below
    Run(b, 49, 57, 16, 396, 32, 0);
    Run(b, 58, 66, 16, 428, 32, 0);
    Run(b, 67, 75, 16, 460, 32, 0);
    Run(b, 76, 79, 16, 492, 32, 0);
    Run(b, 80, 81, -16, 172, 0, -32);  // the world's left edge
    Run(b, 82, 83, -16, 300, 0, -32);

    auto& s = r.spikes;
    Run(s, 0, 2, 112, 172, 0, -32);  // a spike column keeps the start from the spring
    At(s, 3, 144, 236);              // hanging under the start: no jumping below
    Run(s, 4, 7, 112, -20, 32, 0);   // over the ledge: no jumping here
    At(s, 8, 272, -148);             // guard the lid: only warp B gets her there
    At(s, 9, 272, -180);
    At(s, 10, 208, -84);              // beside the ivy
    Run(s, 11, 17, 16, -212, 32, 0);  // the spiked sky

    At(r.springs, 0, 16, 172);  // up to the ledge below the ivy
    At(r.springs, 1, 80, 300);  // another way up, past a donut

    Run(r.ivy, 0, 7, 240, 44, 0, -32);

    At(r.donuts, 0, 144, 44);
    At(r.donuts, 1, 80, 160);

    r.warpA = {Pos{48, 300}, Pos{48, 172}};      // from the lower floor back up
    r.warpB = {Pos{240, -180}, Pos{304, -148}};  // from the ivy's top onto the lid
    return r;
}

// Block 14 sinks under her (a narrower window than stage 13's).
void SinkingLid(GameState& s) {
    if (NearSinker(s, 14, 300)) {
        s.HeroY += 10;
        s.BlockY[14] += 10;
    }
}

}  // namespace

StageEntry Stage14() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kCandyTiles, .afterWarps = SinkingLid};
    return {row, record};
}

}  // namespace pelo

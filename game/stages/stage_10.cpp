// Stage 10: left on the lifts, up the ivy, over the post. Lift 120 takes her
// to the long floor, a spring throws her over its spike field, lift 119 lifts
// her to ledge TL, ivy on the wall takes her up to the top walk, and only the
// spring in the top walk's pit clears the spike post before the goal. The
// floor of the world is spikes; there are no donuts.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 10",
        .number = 10,
        .start = {240, 100},
        .facing = -1,
        .goal = Pos{80, -244},
        .marker0 = Pos{-496, -308},
        .marker1 = Pos{272, 492},
        .reach = Reach{511, 0, 320, 183},
        .blocks = 70,
        .lifts = {119, 120},
        .spikes = 23,
        .springs = 2,
        .ivy = 4,
        .donuts = 0,
        .parking = kSmallWorldParking,
        .background = {Orientation::ColumnsFromLeft, Ramp(50, 1), Const(50), Const(10)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 5, 176, 140, 32, 0);     // the start ledge; lift 120 comes to its edge
    Run(b, 6, 9, 272, 12, 0, 32);      // a wall behind her
    Run(b, 10, 13, -112, 140, 32, 0);  // the long floor: where lift 120 leaves her...
    At(r.springs, 0, -112, 108);       // ...a spring to bounce over the spike field...
    Run(b, 14, 17, -240, 140, 32, 0);
    Run(r.spikes, 0, 3, -240, 108, 32, 0);  // ...the spike field...
    Run(b, 18, 20, -336, 140, 32, 0);       // ...and its far end, two deep; lift 119 beside it
    Run(b, 21, 23, -336, 172, 32, 0);
    Run(b, 24, 26, -336, -116, 32, 0);  // where lift 119 stops, two deep
    Run(b, 27, 29, -336, -84, 32, 0);
    Run(r.ivy, 0, 3, -240, -244, 0, 32);  // ivy up to the top walk...
    Run(b, 30, 32, -208, -180, 0, 32);    // ...on a wall that holds her to it
    Run(b, 33, 35, -208, -212, 32, 0);    // the top walk
    At(r.springs, 1, -112, -212);         // a pit with a spring in it...
    Run(b, 36, 37, -144, -180, 32, 0);
    Run(r.spikes, 4, 6, -48, -308, 0, 32);  // ...which alone clears the spike post
    Run(b, 38, 42, -80, -212, 32, 0);       // the top walk on to the goal
    Run(b, 43, 44, 112, -244, 0, 32);
    Run(b, 45, 68, -496, 492, 32, 0);        // the floor of the world...
    Run(r.spikes, 7, 22, -336, 460, 32, 0);  // ...is spikes
    At(b, 120, 16, 140);                     // from the start ledge to the long floor
    At(b, 119, -368, 140);                   // from the floor's far end up to the ivy
    return r;
}

}  // namespace

StageEntry Stage10() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kMeadowTiles};
    return {row, record};
}

}  // namespace pelo

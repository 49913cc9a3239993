// Stage 8: the chasm. There is no floor at the bottom of this world: whoever
// falls out of the view is lost. Four lifts ferry her down and across it to
// the goal, which sits right under the start behind a spiked roof.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 8",
        .number = 8,
        .start = {80, 68},
        .goal = Pos{112, 586},
        .marker0 = Pos{16, -148},  // top of the left wall
        .marker1 = Pos{656, 692},  // a rock in the chasm
        .reach = Reach{0, 384, 160, 383},
        .blocks = 73,
        .lifts = {115, 117, 118, 120},
        .spikes = 34,
        .springs = 0,
        .ivy = 0,
        .donuts = 5,
        .parking = {1400, 1500, 1600},
        .background = {Orientation::RowsFromTop, Ramp(200, -1), Ramp(50, 1), Const(150)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 7, 16, -116, 0, 32);     // left wall up to the sky
    Run(b, 8, 13, 16, 100, 32, 0);     // the start ledge
    Run(b, 14, 15, 144, 36, 32, 0);    // a step up to the sky donut
    Run(b, 16, 24, 272, 52, 32, 0);    // the low ceiling over the first ferry
    At(b, 25, 582, 164);               // the ferry's landing, top of the shaft wall
    Run(b, 26, 30, 582, 196, 0, 32);   // the shaft's left wall
    Run(b, 31, 35, 678, 164, 0, -32);  // the right wall of the landing room
    Run(b, 36, 37, 646, 36, -32, 0);   // its ceiling
    Run(b, 38, 44, 678, 196, 0, 32);   // the shaft's right wall
    Run(b, 45, 46, 614, 383, 32, 0);   // the shaft's floor
    Run(b, 47, 49, 486, 498, 32, 0);   // between the two vertical lifts
    At(b, 50, 422, 618);               // a stepping stone between lifts 115 and 120
    Run(b, 51, 52, 48, 618, 32, 0);    // the goal's floor
    Run(b, 53, 55, 144, 618, 32, 0);
    Run(b, 56, 59, 16, 618, 0, -32);  // the goal chamber's left wall
    Run(b, 60, 67, 16, 362, 32, 0);   // its roof, spiked on top
    Run(b, 68, 69, 240, 692, 64, 0);  // rocks at the bottom of the chasm
    Run(b, 70, 71, 496, 692, 64, 0);

    At(b, 115, 454, 578);  // up and down between 498 and 618
    At(b, 117, 582, 383);  // down the shaft to 498 and back
    At(b, 118, 208, 164);  // the long ferry, 208 to 538
    At(b, 120, 240, 618);  // the last ferry, 240 to 390

    auto& s = r.spikes;
    Run(s, 0, 3, 272, 84, 32, 0);  // hanging from the ferry's ceiling, a gap at 400
    Run(s, 4, 7, 432, 84, 32, 0);
    Run(s, 8, 15, 16, 330, 32, 0);    // the spiked roof over the goal
    At(s, 16, 614, 228);              // the shaft: swerve right, then left
    At(s, 17, 646, 351);              // sitting on the right half of the shaft floor
    At(s, 18, 422, 650);              // under the stepping stone
    Run(s, 19, 32, 240, 660, 32, 0);  // the teeth of the chasm
    At(s, 33, 208, 660);

    At(r.donuts, 0, 176, -52);  // above the step
    At(r.donuts, 1, 400, 84);   // between the hanging spikes
    At(r.donuts, 2, 646, 351);
    At(r.donuts, 3, 518, 466);
    At(r.donuts, 4, 48, 586);
    return r;
}

// No floor at the bottom of this world: falling out of the view kills.
void FallOut(GameState& s) {
    if (s.HeroY > 330) s.Dying = kTrue;
}

}  // namespace

StageEntry Stage8() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kStoneTiles, .endOfFrameAnyPhase = FallOut};
    return {row, record};
}

}  // namespace pelo

// Stage 13: stepping stones that sink. Blocks 15 to 18 sink under her the
// moment she stands on them, so she must hop from one to the next over a bed
// of spikes. Lift 119 takes her down to block 31, which slides off to the left
// with her the moment she touches it, past two floating spikes to the goal.
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 13",
        .number = 13,
        .start = {80, 100},
        .goal = Pos{48, 460},
        .marker0 = Pos{16, 48},  // over the start
        .marker1 = Pos{1072, 1000},
        .reach = Reach{0, 800, 0, 691},
        .blocks = 40,
        .lifts = {119},
        .spikes = 37,
        .springs = 0,
        .ivy = 0,
        .donuts = 2,
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(220, -4, 5), Const(50), Ramp(200, -4, 5)},
        .roles = {{Table::Blocks, 15, 18, "sinking blocks"}, {Table::Blocks, 31, 31, "sliding block"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 5, 16, 132, 32, 0);     // the start
    Run(b, 6, 8, 592, 164, 32, 0);    // the ledge after the stones
    Run(b, 9, 14, 720, 164, 0, 32);   // the lift's shaft
    Run(b, 15, 18, 208, 164, 96, 0);  // the sinking stones
    Run(b, 19, 22, 720, 356, 0, 32);
    Run(b, 23, 27, 16, 300, 32, 0);   // the goal room's roof
    Run(b, 28, 30, 144, 332, 0, 32);  // its right wall, open below for the slide
    At(b, 31, 656, 492);              // the sliding block
    Run(b, 32, 36, 16, 332, 0, 32);   // its left wall
    At(b, 37, 16, 492);               // the goal's floor
    At(b, 38, 80, 492);

    At(b, 119, 688, 429);  // rises to the ledge at 164 and back

    auto& s = r.spikes;
    Run(s, 0, 12, 176, 300, 32, 0);   // under the stones
    Run(s, 13, 31, 144, 556, 32, 0);  // under the slide
    At(s, 32, 464, 460);              // floating in the slide's way
    At(s, 33, 272, 460);
    Run(s, 34, 36, 256, 0, 96, 0);  // over the stones

    At(r.donuts, 0, 352, 60);   // at the top of a hop
    At(r.donuts, 1, 272, 404);  // over a floating spike
    return r;
}

// Four blocks sink under her; block 31 slides off to the left once touched.
void SinkAndSlide(GameState& s) {
    for (int k = 15; k <= 18; ++k) {
        if (NearSinker(s, k, 500)) {
            s.HeroY += 10;
            s.BlockY[k] += 10;
        }
    }
    if (NearSinker(s, 31, 500)) s.Stage13Trigger = kTrue;
    if (s.Stage13Trigger == kTrue && s.BlockX[31] > -150) {
        s.BlockX[31] -= 6;
        s.Ride116 = 2;  // the scroller follows a heroine carried left
        if (s.ScrollLeftOk == kFalse && s.Airborne == kFalse) s.HeroX -= 6;
    } else {
        s.Ride116 = 3;
        s.WalkLocked = kFalse;
    }
}

}  // namespace

StageEntry Stage13() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kStoneTiles, .afterWarps = SinkAndSlide};
    return {row, record};
}

}  // namespace pelo

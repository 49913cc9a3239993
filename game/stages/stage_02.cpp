// Stage 2: down a well on ivy. She drops onto the top ledge; a jump across
// the gap takes the first donut. Ivy A hangs on its pillar: hold towards it
// and climb down, leave it high to clear the side ledge's spikes for the
// second donut, or ride it to its end and drop onto the ledge below. Ivy B
// leads on past a spike; the right-hand shaft is a quick way down only for a
// straight fall. A short jump over the pit reaches the goal.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 2",
        .number = 2,
        .start = {80, 16},
        .goal = Pos{48, 460},
        .marker0 = Pos{16, -20},
        .marker1 = Pos{272, 492},
        .reach = Reach{0, 0, 32, 183},
        .blocks = 71,
        .spikes = 9,
        .springs = 0,
        .ivy = 10,
        .donuts = 2,
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(0, 1), Const(0), Ramp(0, 1)},
        .params = {{Param::ScrollDownOk, 0}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 10, 48, -20, 32, 0);   // ceiling
    Run(b, 11, 26, 16, 12, 0, 32);   // left wall
    Run(b, 27, 42, 304, 12, 0, 32);  // right wall
    Run(b, 43, 46, 48, 76, 32, 0);   // the ledge she drops onto at the start
    Run(b, 47, 48, 240, 76, 32, 0);  // across the gap: a donut
    At(r.donuts, 0, 272, 44);
    Run(b, 49, 55, 208, 108, 0, 32);    // the pillar ivy A hangs on
    Run(r.ivy, 0, 5, 176, 108, 0, 32);  // ivy A
    Run(b, 56, 59, 48, 268, 32, 0);     // a side ledge: leave the ivy high to clear its spikes
    At(r.donuts, 1, 48, 236);
    Run(r.spikes, 0, 1, 112, 236, 32, 0);
    At(r.spikes, 2, 272, 236);  // the right shaft is a quick way down only straight down
    At(r.spikes, 3, 272, 332);
    Run(r.spikes, 4, 5, 112, 332, 32, 0);  // where ivy A lets go
    Run(b, 60, 63, 112, 364, 32, 0);
    Run(r.ivy, 6, 9, 240, 364, 0, 32);  // ivy B
    At(b, 64, 272, 364);
    At(r.spikes, 6, 272, 428);
    At(b, 65, 272, 460);
    Run(r.spikes, 7, 8, 80, 492, 32, 0);  // jump the pit to the goal
    Run(b, 66, 69, 144, 492, 32, 0);      // floor

    // The view may be left free to scroll down by the stage before; start still.
    return r;
}

}  // namespace

StageEntry Stage2() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kBrickTiles};
    return {row, record};
}

}  // namespace pelo

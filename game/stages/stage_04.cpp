// Stage 4: the crate must fill the pit. Below, she jumps a spike pair onto a
// spring and climbs by springs up the right side to the corridor. The
// corridor's low ceiling forbids jumping and its pit holds a spike: she pushes
// the crate off block 36 into the pit and walks over it, past a donut, to the
// spring that throws her up beside the goal's ledge.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 4",
        .number = 4,
        .start = {48, 140},
        .goal = Pos{48, -276},
        .marker0 = Pos{16, -404},
        .marker1 = Pos{368, 300},
        .reach = Reach{0, 96, 416, 0},
        .blocks = 94,
        .spikes = 19,
        .springs = 6,
        .ivy = 0,
        .donuts = 3,
        .crate = Pos{112, -148},
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromBottom, Const(0), Ramp(220, -1), Ramp(210, -1)},
        .params = {{Param::CrateSupport, 36}},
        .roles = {{Table::Blocks, 36, 36, "the crate's support"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 12, 48, -404, 32, 0);  // roof, two deep
    Run(b, 13, 21, 48, -372, 32, 0);
    Run(b, 22, 35, 368, -372, 0, 32);  // right wall
    Run(b, 37, 39, 368, 76, 0, 32);
    At(b, 40, 80, -244);                    // the goal's ledge
    Run(r.spikes, 0, 1, 112, -244, 32, 0);  // don't overshoot it
    Run(b, 41, 47, 48, -212, 32, 0);        // the corridor's low ceiling, out to its right end
    At(r.spikes, 2, 80, -180);              // over the pit
    Run(r.spikes, 3, 4, 144, -180, 32, 0);  // under the ceiling: no jumping here
    Run(b, 48, 49, 16, -116, 32, 0);        // the corridor, left of the pit
    At(b, 36, 112, -116);                   // the crate's support
    Run(b, 50, 53, 144, -116, 32, 0);       // the corridor, right of the pit
    Run(b, 54, 61, 16, -84, 32, 0);         // the corridor's second row, the pit's bottom at X 80
    At(r.spikes, 5, 80, -116);              // the pit's spike: the crate covers it
    At(r.donuts, 0, 80, -148);              // over the pit
    At(r.springs, 0, 16, -148);             // up beside the goal's ledge
    Run(b, 62, 63, 304, -84, 32, 0);        // a ledge beside the corridor's end
    Run(r.spikes, 6, 7, 304, -52, 32, 0);   // under it
    At(r.springs, 1, 336, -116);            // straight up a spiked chimney...
    At(r.donuts, 1, 336, -244);             // ...to a donut
    At(r.spikes, 8, 304, -212);
    At(r.spikes, 9, 304, -276);
    Run(b, 64, 65, 208, 44, 32, 0);   // third ledge
    At(r.springs, 2, 240, 12);        // up to the corridor
    At(r.spikes, 10, 176, 12);        // don't overshoot the third ledge
    Run(b, 66, 68, 304, 172, 32, 0);  // second ledge
    At(r.springs, 3, 304, 140);       // up to the third ledge
    At(r.spikes, 11, 304, 12);        // steer left; in sight from the floor
    Run(b, 69, 71, 16, 172, 32, 0);   // the start ledge
    Run(b, 72, 78, 16, -52, 0, 32);   // the left wall above it...
    Run(b, 79, 81, 16, 204, 0, 32);   // ...and below
    Run(b, 82, 92, 16, 300, 32, 0);   // floor
    At(r.donuts, 2, 48, 268);         // under the start ledge, past a spike
    At(r.spikes, 12, 80, 268);
    At(r.springs, 4, 144, 268);              // back up to the start ledge
    Run(r.spikes, 13, 14, 176, 268, 32, 0);  // jump these onto the spring
    At(r.springs, 5, 240, 268);              // up to the second ledge
    At(r.spikes, 15, 240, 140);              // steer right
    Run(r.spikes, 16, 18, 304, 268, 32, 0);  // miss the second ledge and land here

    // The crate starts on block 36.
    return r;
}

}  // namespace

StageEntry Stage4() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kStoneTiles};
    return {row, record};
}

}  // namespace pelo

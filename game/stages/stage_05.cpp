// Stage 5: a round trip on three lifts. Lift 120 ferries her over spikes to
// the middle walk; lift 119 takes her up the far right side and arrives just
// as lift 118 waits there to carry her home under the roof, past a spiked
// donut. Ivy on the goal's wall lets her down to the goal above the start.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 5",
        .number = 5,
        .start = {16, 108},
        .goal = Pos{-16, -20},
        .marker0 = Pos{-48, -276},
        .marker1 = Pos{560, 332},
        .reach = Reach{63, 288, 288, 23},
        .blocks = 98,
        .lifts = {118, 119, 120},
        .spikes = 20,
        .springs = 0,
        .ivy = 4,
        .donuts = 3,
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(250, -1), Ramp(220, -1), Const(0)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 20, -16, -276, 32, 0);      // roof
    Run(b, 21, 39, -48, -244, 0, 32);     // left wall
    Run(b, 40, 57, -16, 332, 32, 0);      // floor
    Run(b, 58, 75, 560, -244, 0, 32);     // right wall
    Run(b, 76, 77, -16, 140, 32, 0);      // the start ledge; lift 120 waits beside it
    Run(r.spikes, 0, 5, 48, 300, 32, 0);  // under lift 120's ride
    At(r.donuts, 0, 112, 44);             // over it: jump for it while riding
    Run(b, 78, 80, 240, 140, 32, 0);      // the middle walk, in three pieces
    Run(b, 81, 82, 368, 140, 32, 0);
    Run(b, 83, 84, 464, 140, 32, 0);  // lift 119 waits beside its end
    Run(b, 85, 87, 336, 44, 32, 0);   // a low roof over the first gap
    At(r.donuts, 1, 368, 108);
    Run(r.spikes, 6, 15, 240, 300, 32, 0);  // under the middle walk and lift 119
    Run(b, 88, 91, 48, -116, 32, 0);        // the top-left ledge, where lift 118 brings her
    Run(b, 92, 95, -16, -148, 0, 32);       // the goal's wall, which holds her on the ivy
    Run(r.ivy, 0, 3, 16, -116, 0, 32);      // ivy down to the goal
    At(b, 96, 16, 12);
    Run(r.spikes, 16, 17, 240, -212, 32, 0);  // over lift 118's ride: no jumping here...
    At(r.donuts, 2, 304, -212);               // ...but here, for a donut
    Run(r.spikes, 18, 19, 336, -212, 32, 0);
    At(b, 120, 48, 140);    // carries her over the first spikes
    At(b, 119, 528, 140);   // up the right side, at the top when lift 118 waits there
    At(b, 118, 166, -125);  // home under the roof, at its right end as lift 119 arrives
    return r;
}

}  // namespace

StageEntry Stage5() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kCandyTiles};
    return {row, record};
}

}  // namespace pelo

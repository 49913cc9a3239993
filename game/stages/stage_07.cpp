// Stage 7: down a shaft lined with spikes. No jumping at the start; she drops
// through a spiked chimney, walks off the ledges at the right ends, jumps a
// spike-filled gap, threads the narrow column past the spikes over ledge F
// and keeps clear of the spike wall on the right all the way down.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 7",
        .number = 7,
        .start = {80, 12},
        .goal = Pos{304, 908},
        .marker0 = Pos{-48, -20},
        .marker1 = Pos{336, 972},
        .reach = Reach{63, 64, 32, 663},
        .blocks = 68,
        .spikes = 38,
        .springs = 0,
        .ivy = 0,
        .donuts = 5,
        .parking = kSmallWorldParking,
        .background = kPurpleDusk,
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 31, -48, 12, 0, 32);         // left wall
    Run(b, 32, 34, 16, -20, 32, 0);        // a low roof: no jumping at the start
    Run(b, 35, 37, 48, 44, 32, 0);         // the start ledge
    Run(r.spikes, 0, 2, 144, 108, 0, 32);  // a wide chimney: fall between these
    Run(r.spikes, 3, 5, 240, 108, 0, 32);
    At(r.donuts, 0, 208, 140);
    Run(b, 38, 43, 112, 236, 32, 0);  // second ledge: leave it on the left
    At(r.spikes, 6, 272, 204);
    At(r.donuts, 1, 80, 300);
    Run(r.spikes, 7, 8, -16, 268, 0, 32);  // don't drift too far left
    Run(b, 44, 47, -16, 396, 32, 0);       // third ledge
    At(r.spikes, 9, -16, 364);
    Run(r.spikes, 10, 11, 112, 364, 32, 0);  // the gap to the fourth ledge, filled with spikes
    Run(b, 48, 50, 176, 396, 32, 0);         // fourth ledge: leave it on the right
    Run(r.spikes, 12, 31, 336, 268, 0, 32);  // the right wall is spikes
    Run(r.spikes, 32, 34, 208, 492, 32, 0);  // spikes over ledge F: drop past them on the right
    Run(b, 51, 54, 208, 556, 32, 0);         // ledge F
    At(r.donuts, 2, 304, 524);
    Run(b, 55, 59, 16, 716, 32, 0);  // sixth ledge
    At(r.spikes, 35, 16, 684);
    At(r.donuts, 3, 80, 684);
    At(r.donuts, 4, 208, 844);
    Run(b, 60, 64, 144, 940, 32, 0);         // the goal's floor
    Run(r.spikes, 36, 37, 208, 908, 32, 0);  // land past these
    Run(b, 65, 66, 336, 908, 0, 32);
    return r;
}

}  // namespace

StageEntry Stage7() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kIceTiles};
    return {row, record};
}

}  // namespace pelo

// Stage 12: the long way round. The goal is three cells left of the start,
// behind a wall. Springs and warps A and B take her up a tower of ledges to a
// corridor where a spike bobs from the ceiling; warp C there drops her over
// the wall and down the well to the goal. Each spring stands two empty cells
// away from the ledge above it, so she can steer as soon as she is thrown;
// each warp lifts her three rows, so she arrives where she can still be seen.
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 12",
        .number = 12,
        .start = {176, 190},
        .goal = Pos{48, 140},
        .marker0 = Pos{16, -1500},  // high in the sky
        .marker1 = Pos{2720, 300},  // far out on the spike bed
        .reach = Reach{0, 2448, 1512, 0},
        .blocks = 77,
        .spikes = 35,
        .springs = 3,
        .ivy = 0,
        .donuts = 0,
        .warps = "ABC",
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(60), Ramp(200, -2, 3), Ramp(200, -4, 5)},
        .params = {{Param::Stage12SpikeStep, -3}},
        .roles = {{Table::Spikes, 33, 34, "bobbing spike and its anchor"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    At(b, 2, 16, 172);  // the goal's ledge
    At(b, 3, 80, 172);
    Run(b, 4, 17, 112, 204, 0, -32);   // the wall between start and goal, up to -212
    Run(b, 18, 21, 144, 222, 32, 0);   // the start
    Run(b, 22, 24, 336, 222, 32, 0);   // ledge 0, spring 0 at its end
    Run(b, 25, 28, 496, 94, 32, 0);    // ledge 1, warp A at its end
    Run(b, 29, 32, 496, -2, 32, 0);    // ledge 2, spring 1 at its start
    Run(b, 33, 36, 304, -130, 32, 0);  // ledge 3, warp B at its start
    Run(b, 37, 41, 336, -226, 32, 0);  // ledge 4, spring 2 at its start
    Run(b, 42, 45, 144, -354, 32, 0);  // the corridor's floor
    Run(b, 46, 47, 112, -482, 32, 0);  // its ceiling, the bobbing spike's anchor at 176
    Run(b, 48, 49, 208, -482, 32, 0);
    Run(b, 50, 52, 112, -386, 0, -32);  // its end wall
    Run(b, 53, 72, 16, 140, 0, -32);    // the well's far side
    Run(b, 73, 75, 624, 222, 32, 0);    // the foot of the thorns

    auto& s = r.spikes;
    Run(s, 0, 14, 144, 300, 32, 0);    // the spike bed under the tower
    Run(s, 15, 32, 624, 190, 0, -32);  // thorns up the tower's right side
    At(s, 33, 176, -418);              // bobs between 32 and 96 below its anchor
    At(s, 34, 176, -482);

    At(r.springs, 0, 400, 190);
    At(r.springs, 1, 496, -34);
    At(r.springs, 2, 336, -258);

    r.warpA = {Pos{592, 62}, Pos{592, -34}};     // ledge 1 up to ledge 2
    r.warpB = {Pos{304, -162}, Pos{464, -258}};  // ledge 3 up to ledge 4
    r.warpC = {Pos{144, -386}, Pos{48, -386}};   // over the wall into the well
    return r;
}

// Spike 33 bobs between 32 and 96 pixels below spike 34.
void BobbingSpike(GameState& s) {
    s.SpikeY[33] += s.Stage12SpikeStep;
    if (s.SpikeY[33] < s.SpikeY[34] + 32) Reverse(s.Stage12SpikeStep);
    if (s.SpikeY[33] > s.SpikeY[34] + 96) Reverse(s.Stage12SpikeStep);
}

}  // namespace

StageEntry Stage12() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kIceTiles, .endOfFrame = BobbingSpike};
    return {row, record};
}

}  // namespace pelo

// Stage 20: five blocks only; a raft carries her left past spikes and donuts.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 20",
        .number = 20,
        .start = {240, 100},
        .facing = -1,
        .goal = Pos{-960, 236},
        .marker0 = Pos{-1366, -20},
        .marker1 = Pos{1272, 350},
        .reach = Reach{1381, 1000, 32, 41},
        .blocks = 5,
        .spikes = 30,
        .springs = 0,
        .ivy = 0,
        .donuts = 5,
        .parking = kLargeWorldParking,
        .background = {Orientation::ColumnsFromLeft, Ramp(0, 1), Ramp(0, 2, 3), Ramp(0, 1)},
        .params = {{Param::FloorIndex, 1}},
        .roles = {{Table::Blocks, 3, 3, "raft"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    At(r.blocks, 2, 240, 236);
    At(r.blocks, 3, 112, 268);  // the raft

    Run(r.spikes, 0, 6, -1200, 268, 0, -32);
    Run(r.spikes, 7, 10, -1200, 300, 0, 32);
    Run(r.spikes, 11, 14, 0, 236, -120, 0);
    At(r.spikes, 15, -490, 236);
    At(r.spikes, 16, -640, 204);
    At(r.spikes, 17, -760, 204);
    At(r.spikes, 18, -760, 236);
    Run(r.spikes, 19, 29, 304, 44, 0, 32);

    Run(r.donuts, 0, 3, 0, 204, -120, 0);
    At(r.donuts, 4, -490, 204);

    // The raft stays still until she first stands on it.
    return r;
}

// Block 3 is a raft drifting left under her; the water kills.
void Raft(GameState& s) {
    if (s.FloorIndex == 3) s.BlockX[3] -= 6;
    if (s.FloorIndex == 3 && s.Airborne == kFalse) {
        s.Ride116 = 2;
        s.WalkLocked = kTrue;  // stays until the stage restarts
        s.ScrollLeftOk = kTrue;
    }
    if (s.HeroY > 336) s.Dying = kTrue;
}

}  // namespace

StageEntry Stage20() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kMeadowTiles, .endOfFrame = Raft};
    return {row, record};
}

}  // namespace pelo

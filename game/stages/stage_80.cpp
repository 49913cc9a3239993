// Stage 80, the first hidden one: a bridge over nothing. Once she is past its
// second block (block 3) the bridge falls away behind her a block at a time,
// nearly as fast as she runs. Then springs carry her on from ledge to ledge
// over the void: two with a spike swinging round them, one riding lift 117,
// and warp A leaps the last gap to the goal. Falling anywhere is the end.
#include <cmath>

#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 80",
        .number = 80,
        .start = {48, 100},
        .goal = Pos{1400, -126},
        .marker0 = Pos{16, -1020},
        .marker1 = Pos{2072, 336},
        .reach = Reach{0, 1800, 1032, 27},
        .blocks = 30,
        .lifts = {117},
        .spikes = 2,
        .springs = 6,
        .ivy = 0,
        .donuts = 0,
        .warps = "A",
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(50), Ramp(0, 1), Ramp(0, 1)},
        .params = {{Param::ScriptClock, 0}, {Param::Stage80Trigger, 0}},
        .roles = {{Table::Blocks, 2, 13, "collapsing bridge"},
                  {Table::Springs, 1, 1, "spring riding lift 117"},
                  {Table::Springs, 3, 3, "centre of a circling spike"},
                  {Table::Springs, 5, 5, "centre of a circling spike"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 13, 112, 132, 32, 0);   // the bridge
    Run(b, 14, 16, 16, 132, 32, 0);   // the start
    Run(b, 17, 18, 496, 132, 32, 0);  // ledges over the void, each with a spring
    Run(b, 19, 20, 624, 4, 32, 0);
    Run(b, 21, 22, 752, -124, 32, 0);
    Run(b, 23, 24, 1008, -124, 32, 0);
    Run(b, 25, 26, 1200, -124, 32, 0);
    Run(b, 27, 28, 1336, -94, 32, 0);  // the goal's ledge

    At(b, 117, 880, -124);  // carries spring 1 down 115 and back up

    auto& sp = r.springs;
    At(sp, 0, 752, -156);  // a spare, back on the third ledge
    At(sp, 1, 880, -156);  // rides lift 117
    At(sp, 2, 1040, -156);
    At(sp, 3, 528, 100);    // spike 10 swings round this one
    At(sp, 4, 1200, -156);  // a last bounce, for the fun of it
    At(sp, 5, 656, -28);    // spike 11 swings round this one

    At(r.spikes, 10, 528, 138);
    At(r.spikes, 11, 656, 10);

    r.warpA = {Pos{1232, -156}, Pos{1336, -126}};  // over the last gap, both ends in view
    return r;
}

// The bridge 2-13 drops away block by block once she passes block 3;
// spring 1 rides lift 117; spikes 10 and 11 swing around springs 3 and 5.
void FallingBridge(GameState& s) {
    if (s.HeroY > 336) s.Dying = kTrue;
    if (s.BlockX[3] < s.HeroX) s.Stage80Trigger = kTrue;
    if (s.Stage80Trigger == kTrue && s.BlockY[2] < 800) s.BlockY[2] += 8;
    for (int k = 2; k <= 12; ++k)
        if (s.BlockY[k + 1] + 40 < s.BlockY[k] && s.BlockY[k + 1] < 800) s.BlockY[k + 1] += 7;
    s.SpringY[1] = s.BlockY[117] - 32;
    const double a = TickScriptClock(s) / 3;
    s.SpikeX[10] = Round(s.SpringX[3] - 38 * std::sin(a));
    s.SpikeY[10] = Round(s.SpringY[3] + 38 * std::cos(a));
    s.SpikeX[11] = Round(s.SpringX[5] + 38 * std::sin(a));
    s.SpikeY[11] = Round(s.SpringY[5] + 38 * std::cos(a));
}

}  // namespace

StageEntry Stage80() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kSecretTiles, .endOfFrame = FallingBridge};
    return {row, record};
}

}  // namespace pelo

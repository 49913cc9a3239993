// Stage 22: the last road. A spike sweeps the first hall faster than she can
// run; two spikes circle the stepping stones over a pit; a spiked bar spins
// over a dip in the way on, so no jumping there till the bar is round; a spring throws her up to the drink, which she
// needs for the last leap. Then the trap: past block 26 a wall shuts behind her and the spiked ceiling comes down block
// after block while she waits for lift 117. Above it warps, a spring, a ferry and the ivy climb to the goal.
#include <cmath>

#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 22",
        .number = 22,
        .start = {80, 100},
        .goal = Pos{2788, -520},
        .marker0 = Pos{16, -2020},
        .marker1 = Pos{2788, 300},
        .reach = Reach{0, 2516, 2032, 0},
        .blocks = 90,
        .lifts = {117, 120},
        .spikes = 5,
        .springs = 2,
        .ivy = 6,
        .donuts = 2,
        .warps = "AB",
        .drink = Pos{1360, 108},
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(50, 1), Const(0), Const(0)},
        .params = {{Param::Stage22Trigger, 0}, {Param::Stage22SpikeStep, 11}, {Param::ScriptClock, 1}},
        .roles = {{Table::Blocks, 2, 4, "trap floor and circle centres"},
                  {Table::Blocks, 10, 10, "hub of the spike bar"},
                  {Table::Blocks, 26, 35, "closing ceiling"},
                  {Table::Blocks, 78, 78, "left limit of the sweeping spike"},
                  {Table::Blocks, 84, 84, "right limit of the sweeping spike"},
                  {Table::Spikes, 17, 17, "sweeping spike"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    At(b, 2, 1488, 268);  // the trap's threshold: its floor line
    At(b, 3, 816, 268);   // stepping stones, each with a spike circling it
    At(b, 4, 912, 268);
    Run(b, 5, 8, 16, 132, 32, 0);     // the start's ledge
    At(b, 10, 1136, 236);             // hangs over the dip; the bar spins above it
    Run(b, 11, 25, 144, 268, 32, 0);  // the first hall's floor ...
    Run(b, 45, 46, 624, 268, 32, 0);
    Run(b, 79, 80, 688, 268, 32, 0);   // ... to 720
    At(b, 78, 400, 140);               // two beams over the first hall: the sweeping spike
    At(b, 84, 592, 140);               // turns 96 left of the one and 32 left of the other
    Run(b, 36, 38, 1008, 268, 32, 0);  // the floor past the pit, dipping under the bar
    Run(b, 39, 40, 1104, 300, 64, 0);
    At(b, 58, 1136, 300);
    Run(b, 47, 54, 1200, 268, 32, 0);  // on to the trap's threshold
    At(b, 55, 1456, 268);
    Run(b, 56, 57, 1360, 140, 32, 0);  // the drink's ledge
    Run(b, 26, 35, 1520, 12, 32, 0);   // the trap's ceiling
    At(b, 41, 1520, -20);              // weights on its ends
    At(b, 42, 1520, -52);
    At(b, 43, 1808, -20);
    At(b, 44, 1808, -52);
    At(b, 76, 1520, -84);  // the wall that shuts behind her, waiting on the weights
    At(b, 77, 1520, -116);
    Run(b, 59, 69, 1520, 268, 32, 0);   // the trap's floor
    Run(b, 70, 71, 1904, 153, 32, 0);   // above lift 117: warp A
    Run(b, 72, 73, 1936, 25, 32, 0);    // spring 1
    Run(b, 74, 75, 2064, -103, 32, 0);  // the ferry's landing
    Run(b, 85, 86, 2310, -103, 32, 0);  // its far side, the ivy beyond
    Run(b, 87, 88, 2406, -263, 32, 0);  // the ivy's top: warp B
    Run(b, 89, 91, 2598, -391, 32, 0);  // warp B's far member; the leap to the goal
    At(b, 92, 2756, -488);              // the goal's ledge

    At(b, 117, 1872, 153);   // down to the trap's floor and back up
    At(b, 120, 2128, -103);  // the ferry, 2128 to 2278

    auto& s = r.spikes;
    At(s, 17, 400, 236);  // sweeps the first hall
    At(s, 20, 816, 300);  // circling the stepping stones
    At(s, 21, 912, 300);
    At(s, 22, 2438, -327);  // guards under the top of the ivy
    At(s, 23, 2694, -391);  // down in the pit past warp B's ledge: the leap clears it

    At(r.springs, 0, 1264, 236);  // up to the drink
    At(r.springs, 1, 1968, -7);   // from warp A's far member up to the ferry

    Run(r.ivy, 0, 5, 2374, -135, 0, -32);

    At(r.donuts, 0, 864, 200);   // between the stepping stones
    At(r.donuts, 1, 1520, 200);  // under the trap's first block

    r.warpA = {Pos{1936, 121}, Pos{1936, -7}};
    r.warpB = {Pos{2438, -295}, Pos{2598, -423}};
    return r;
}

// A sweeping spike, two circling spikes, a spinning bar, and a trap
// that shuts behind her: a wall (76, 77) rises and the spiked ceiling 26-35
// comes down one block after the other.
void Trap(GameState& s) {
    s.SpikeX[17] += s.Stage22SpikeStep;
    if (s.SpikeX[17] >= s.BlockX[84] - 32) Reverse(s.Stage22SpikeStep);
    if (s.SpikeX[17] <= s.BlockX[78] - 96) Reverse(s.Stage22SpikeStep);

    if (s.HeroY > s.BlockY[2] + 80) s.Dying = kTrue;

    const double t = TickScriptClock(s);
    s.SpikeX[20] = Round(s.BlockX[3] + 32 * std::sin(t / 6));
    s.SpikeY[20] = Round(s.BlockY[3] + 32 * std::cos(t / 6));
    s.SpikeX[21] = Round(s.BlockX[4] + 32 * std::sin(t / 5));
    s.SpikeY[21] = Round(s.BlockY[4] + 32 * std::cos(t / 5));

    const int hubY = s.BlockY[10] - 96;
    s.SpikeX[0] = Round(s.BlockX[10] + 32 * std::sin(t / 3));
    s.SpikeY[0] = Round(hubY + 32 * std::cos(t / 3));
    s.SpikeX[1] = Round(s.BlockX[10] + 64 * std::sin(t / 3));
    s.SpikeY[1] = Round(hubY + 64 * std::cos(t / 3));
    s.SpikeX[2] = s.BlockX[10];
    s.SpikeY[2] = hubY;

    for (int i = 3; i <= 12; ++i) {
        s.SpikeX[i] = s.BlockX[i + 23];
        s.SpikeY[i] = s.BlockY[i + 23] + 32;
    }

    if (s.HeroX > s.BlockX[26] - 16) s.Stage22Trigger = kTrue;

    s.BlockX[41] = s.BlockX[26];
    s.BlockX[42] = s.BlockX[26];
    s.BlockY[41] = s.BlockY[26] - 32;
    s.BlockY[42] = s.BlockY[26] - 64;
    s.BlockX[43] = s.BlockX[35];
    s.BlockX[44] = s.BlockX[35];
    s.BlockY[43] = s.BlockY[35] - 32;
    s.BlockY[44] = s.BlockY[35] - 64;

    if (s.Stage22Trigger == kTrue) {
        s.BlockX[76] = s.BlockX[26] - 32;
        s.BlockX[77] = s.BlockX[26] - 32;
        s.BlockY[76] = s.BlockY[2] - 32;
        s.BlockY[77] = s.BlockY[76] - 32;
        if (s.BlockY[26] < s.BlockY[2] - 64) s.BlockY[26] += 5;
        for (int j = 27; j <= 35; ++j)
            if (s.BlockY[j - 1] > s.BlockY[2] - 96 && s.BlockY[j] < s.BlockY[2] - 64) s.BlockY[j] += 5;
    }

    // The play area's sides are walls on this stage.
    if (s.HeroX < 40) s.LeftFree = kFalse;
    if (s.HeroX > 310) s.RightFree = kFalse;
}

}  // namespace

StageEntry Stage22() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    // Lift 120, the ferry, runs out where the others would stand still.
    record.rules = {.tileRow = kIceTiles, .liftRunningAnywhere = 120, .endOfFrame = Trap};
    return {row, record};
}

}  // namespace pelo

#include "stages/catalogue.h"

namespace pelo {

// Stage 22: the last road. A spike sweeps the first hall faster than she can
// run; two spikes circle the stepping stones over a pit; a spiked bar spins
// over a dip in the way on, so no jumping there till the bar is round; a spring throws her up to the drink, which she
// needs for the last leap. Then the trap: past block 26 a wall shuts behind her and the spiked ceiling comes down block
// after block while she waits for lift 117. Above it warps, a spring, a ferry and the ivy climb to the goal.
std::optional<StageRecord> Stage22() {
    StageRecord r = ParkedRecord("stage 22", 22, 1600);
    r.background = {Orientation::RowsFromBottom, Ramp(50, 1), Const(0), Const(0)};
    r.start = {80, 100};
    r.facing = 0;
    r.goal = {2788, -520};
    r.drink = {1360, 108};

    auto& b = r.blocks;
    At(b, 0, 16, -2020);  // top-left marker
    At(b, 1, 2788, 300);  // bottom-right marker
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
    At(b, 108, 2788, -488);             // the goal's pedestal

    At(b, 117, 1872, 153);   // down to the trap's floor and back up
    At(b, 120, 2128, -103);  // the ferry, 2128 to 2278

    auto& s = r.spikes;
    At(s, 17, 400, 236);  // sweeps the first hall
    At(s, 20, 816, 300);  // circling the stepping stones
    At(s, 21, 912, 300);
    At(s, 22, 2438, -327);  // guards under the top of the ivy
    At(s, 23, 2694, -423);  // past the end of warp B's ledge: leap before it

    At(r.springs, 0, 1264, 236);  // up to the drink
    At(r.springs, 1, 1968, -7);   // from warp A's far member up to the ferry

    Run(r.ivy, 0, 5, 2374, -135, 0, -32);

    At(r.donuts, 0, 864, 200);   // between the stepping stones
    At(r.donuts, 1, 1520, 200);  // under the trap's first block

    r.warpA = {Pos{1936, 121}, Pos{1936, -7}};
    r.warpB = {Pos{2438, -295}, Pos{2598, -423}};
    r.params = {{Param::Stage22Trigger, 0}, {Param::Stage22SpikeStep, 11}, {Param::ScriptClock, 1}};
    return r;
}

}  // namespace pelo

// Stage 19: two guarded warps. The goal's room lies sealed right under the
// start. Lift 120 ferries her to warp A, round which two spikes circle; it
// drops her down a shaft into a corridor where warp B bobs up and down between
// a spike above and a spike below, and warp B is the only way into the room.
#include <cmath>

#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 19",
        .number = 19,
        .start = {48, 100},
        .goal = Pos{48, 460},
        .marker0 = Pos{16, -200},
        .marker1 = Pos{1072, 1092},
        .reach = Reach{0, 800, 212, 783},
        .blocks = 83,
        .lifts = {120},
        .spikes = 24,
        .springs = 0,
        .ivy = 0,
        .donuts = 3,
        .warps = "AB",
        .parking = kLargeWorldParking,
        .background = kPurpleDusk,
        .params = {{Param::ScriptClock, 1}},
        .roles = {{Table::WarpA, 0, 0, "warp with circling spikes"}, {Table::WarpB, 0, 0, "bobbing warp"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 7, 26, 132, 32, 0);     // the start's ledge
    Run(b, 8, 13, 400, 132, 32, 0);   // the far ledge, warp A at its end
    Run(b, 14, 23, 400, 164, 0, 32);  // the shaft under it
    Run(b, 24, 33, 464, 164, 0, 32);
    Run(b, 34, 46, 176, 620, 32, 0);  // the corridor's floor
    Run(b, 47, 53, 208, 492, 32, 0);  // its ceiling, open under the shaft
    Run(b, 54, 57, 464, 492, 32, 0);
    At(b, 58, 16, 492);  // the goal's room
    Run(b, 59, 61, 80, 492, 32, 0);
    Run(b, 62, 64, 176, 460, 0, -32);
    Run(b, 65, 70, 16, 364, 32, 0);
    Run(b, 71, 73, 176, 588, 0, -32);  // the corridor's ends
    Run(b, 74, 76, 592, 588, 0, -32);
    Run(b, 77, 81, 218, 332, 32, 0);  // the pit under the lift

    At(b, 120, 218, 132);  // the ferry, 218 to 368

    auto& s = r.spikes;
    At(s, 0, 528, 60);  // circling warp A
    At(s, 1, 528, 140);
    Run(s, 2, 6, 218, 300, 32, 0);    // in the pit
    At(s, 7, 336, 588);               // one to jump in the corridor
    At(s, 8, 208, 524);               // hanging by warp B
    Run(s, 9, 15, 592, 492, 0, -32);  // thorns at the world's right end
    At(s, 16, 240, 556);              // riding above and below warp B
    At(s, 17, 240, 620);
    Run(s, 18, 23, 592, 268, 0, -32);

    At(r.donuts, 0, 464, 60);   // over the far ledge
    At(r.donuts, 1, 432, 400);  // in the shaft
    At(r.donuts, 2, 320, 540);  // over the two spikes

    r.warpA = {Pos{528, 100}, Pos{432, 196}};  // into the top of the shaft
    r.warpB = {Pos{240, 588}, Pos{112, 460}};  // from the corridor into the goal's room
    return r;
}

// Spikes 0 and 1 circle warp A's member 0; warp B's member 0 bobs,
// spikes 16 and 17 riding above and below it.
void GuardedWarps(GameState& s) {
    const double a = TickScriptClock(s) / 4;
    s.SpikeX[0] = Round(s.WarpAX[0] + 40 * std::sin(a));
    s.SpikeY[0] = Round(s.WarpAY[0] - 40 * std::cos(a));
    s.SpikeX[1] = Round(s.WarpAX[0] - 40 * std::sin(a));
    s.SpikeY[1] = Round(s.WarpAY[0] + 40 * std::cos(a));
    s.WarpBY[0] = Round(s.WarpBY[0] - 12 * std::sin(a));
    s.SpikeX[16] = s.WarpBX[0];
    s.SpikeX[17] = s.WarpBX[0];
    s.SpikeY[16] = s.WarpBY[0] - 32;
    s.SpikeY[17] = s.WarpBY[0] + 32;
}

}  // namespace

StageEntry Stage19() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kCandyTiles, .endOfFrame = GuardedWarps};
    return {row, record};
}

}  // namespace pelo

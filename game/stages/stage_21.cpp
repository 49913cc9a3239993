// Stage 21: the crusher. The goal is straight above the start, on the floor of
// an upper hall. The way there is along the lower hall and up by warp A to
// the hall's far end (a step and a jump take her there, and the jump brings
// the view up with her); landing past block 27 sets its spiked ceiling (blocks
// 15 to 26) sinking, and she must run its whole length back to the goal while
// six spikes fly to and fro under it: two along the floor, one overhead, three
// bouncing between floor and roof.
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 21",
        .number = 21,
        .start = {48, 100},
        .goal = Pos{48, -20},
        .marker0 = Pos{16, -520},
        .marker1 = Pos{1272, 492},
        .reach = Reach{0, 1000, 532, 183},
        .blocks = 82,
        .spikes = 11,
        .springs = 0,
        .ivy = 0,
        .donuts = 3,
        .warps = "A",
        .drink = Pos{4960, 1400},  // out of reach, as the stage always had it
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(70), Const(20), Ramp(20, 1)},
        .params = {{Param::Stage21Trigger, 0},
                   {Param::Stage21Spike5Step, -4},
                   {Param::Stage21Spike6Step, 4},
                   {Param::Stage21Spike7Step, 8},
                   {Param::Stage21Spike8StepX, 12},
                   {Param::Stage21Spike8StepY, 22},
                   {Param::Stage21Spike9StepX, 8},
                   {Param::Stage21Spike9StepY, 20},
                   {Param::Stage21Spike10StepX, 10},
                   {Param::Stage21Spike10StepY, 18}},
        .roles = {{Table::Blocks, 3, 3, "left limit of the flying spikes"},
                  {Table::Blocks, 15, 27, "sinking ceiling and its trigger"},
                  {Table::Blocks, 62, 62, "floor of the flying spikes"},
                  {Table::Spikes, 5, 10, "flying spikes"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    At(b, 2, 16, 12);   // the upper hall's floor ...
    At(b, 3, 112, 12);  // ... block 3: the flying spikes' left turn
    At(b, 4, 80, 12);
    Run(b, 5, 14, 144, 12, 32, 0);      // ... on to 432
    Run(b, 15, 26, 560, -244, -32, 0);  // the sinking ceiling, 560 back to 208
    At(b, 27, 624, 12);                 // the far end of the floor: passing it springs the trap
    Run(b, 28, 47, 16, 132, 32, 0);     // the lower hall's floor
    Run(b, 48, 53, 16, -180, 32, 0);    // a fixed roof over the goal's end
    Run(b, 54, 61, 656, 100, 0, -32);   // the far wall
    At(b, 62, 464, 12);                 // the floor under the flying spikes
    Run(b, 63, 66, 496, 12, 32, 0);
    Run(b, 67, 69, 16, 164, 32, 0);  // under the lower hall
    At(b, 71, 560, -276);            // a weight riding on the ceiling's corner
    Run(b, 72, 79, 176, 164, 32, 0);
    At(b, 80, 656, 132);  // the far wall's foot
    At(b, 81, 624, 100);  // a step up to warp A

    auto& s = r.spikes;
    Run(s, 0, 1, 176, 44, 96, 0);  // hanging under the upper floor: no jumping here
    Run(s, 2, 4, 368, 44, 32, 0);
    At(s, 5, 300, -20);   // along the floor, to and fro
    At(s, 6, 400, -84);   // overhead, to and fro
    At(s, 7, 200, -20);   // along the floor, fast
    At(s, 8, 250, -150);  // bouncing about the hall
    At(s, 9, 350, -200);
    At(s, 10, 450, -100);

    At(r.donuts, 0, 160, 60);
    At(r.donuts, 1, 300, -70);
    At(r.donuts, 2, 450, -70);

    r.warpA = {Pos{624, 68}, Pos{624, -20}};  // from the step up into the upper hall
    return r;
}

// Flying spike i of stage 21 turns at the walls (block 3 left, block 15 right).
void TurnAtWalls(GameState& s, int i, i16& step) {
    if (s.SpikeX[i] > s.BlockX[15]) Reverse(step);
    if (s.SpikeX[i] < s.BlockX[3]) Reverse(step);
}

// A spiked ceiling (blocks 15-26) sinks once she passes block 27;
// spikes 5-10 fly to and fro beneath it.
void Crusher(GameState& s) {
    for (int i = 15; i <= 26; ++i) {
        s.SpikeX[i] = s.BlockX[i];
        s.SpikeY[i] = s.BlockY[i] + 32;
    }
    if (s.HeroX >= s.BlockX[27]) s.Stage21Trigger = kTrue;
    if (s.Stage21Trigger == kTrue && s.BlockY[15] < s.BlockY[27] - 64) {
        for (int i = 15; i <= 26; ++i) s.BlockY[i] += 1;
        s.BlockX[71] = s.BlockX[15];
        s.BlockY[71] = s.BlockY[15] - 32;
    }

    s.SpikeX[5] += s.Stage21Spike5Step;
    TurnAtWalls(s, 5, s.Stage21Spike5Step);
    s.SpikeX[6] += s.Stage21Spike6Step;
    TurnAtWalls(s, 6, s.Stage21Spike6Step);

    // Spike 7 chases her along the floor but turns short of the right wall
    // whenever it is not above her.
    s.SpikeX[7] += s.Stage21Spike7Step;
    if (s.SpikeY[7] < s.HeroY) {
        if (s.SpikeX[7] > s.BlockX[15]) Reverse(s.Stage21Spike7Step);
    } else {
        if (s.SpikeX[7] > s.BlockX[15] - 28) s.SpikeX[7] = s.BlockX[15] - 64;
        if (s.SpikeX[7] > s.BlockX[15] - 34) Reverse(s.Stage21Spike7Step);
    }
    if (s.SpikeX[7] < s.BlockX[3]) Reverse(s.Stage21Spike7Step);

    struct Flyer {
        int slot;
        i16& dx;
        i16& dy;
        int sign;
    };
    Flyer flyers[] = {{8, s.Stage21Spike8StepX, s.Stage21Spike8StepY, 1},
                      {9, s.Stage21Spike9StepX, s.Stage21Spike9StepY, 1},
                      {10, s.Stage21Spike10StepX, s.Stage21Spike10StepY, -1}};
    for (Flyer& f : flyers) {
        s.SpikeX[f.slot] += f.sign * f.dx;
        s.SpikeY[f.slot] += f.sign * f.dy;
        TurnAtWalls(s, f.slot, f.dx);
        if (s.SpikeY[f.slot] > s.BlockY[62] - 32) Reverse(f.dy);
        if (s.SpikeY[f.slot] < s.BlockY[62] - 300) Reverse(f.dy);
    }
}

}  // namespace

StageEntry Stage21() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kBrickTiles, .endOfFrame = Crusher};
    return {row, record};
}

}  // namespace pelo

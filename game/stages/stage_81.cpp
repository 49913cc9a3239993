// Stage 81, the second hidden one: the long corridor. A spike sweeps its whole
// length faster than she can run, and faster still once she is past block 42;
// she jumps it each time it comes. At the far end warp A lifts her to the
// corridor above, warp B takes her through its spike wall, and the way back
// along the top ends at the goal, right above where she began. The crate
// waits in the corridor near the start, for anyone who wants to push it.
#include <vector>

#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 81",
        .number = 81,
        .start = {268, 100},
        .facing = -1,
        .goal = Pos{80, 12},  // at the upper corridor's end
        .marker0 = Pos{-1016, -220},
        .marker1 = Pos{272, 492},
        .reach = Reach{1031, 0, 232, 183},
        .blocks = 82,
        .spikes = 7,
        .springs = 0,
        .ivy = 0,
        .donuts = 0,
        .warps = "AB",
        .crate = Pos{112, 140},
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(10), Ramp(120, -1, 3), Const(20)},
        .params = {{Param::CrateSupport, 29}, {Param::Stage81SpikeStep, 15}},
        .roles = {{Table::Spikes, 15, 15, "speeding spike"},
                  {Table::Blocks, 5, 5, "right limit of the speeding spike"},
                  {Table::Blocks, 42, 42, "where the spike speeds up"},
                  {Table::Blocks, 56, 56, "left limit of the speeding spike"},
                  {Table::Blocks, 29, 29, "the crate's support"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 3, 240, 132, 32, 0);  // the start, a step above the corridor
    // The corridor's floor, -1008 to 208, under the start's step. Four of its blocks have a part to
    // play; the others take the free slots in turn.
    std::vector<int> free;
    for (int slot = 4; slot <= 107; ++slot)
        if (slot != 5 && slot != 29 && slot != 42 && slot != 56) free.push_back(slot);
    size_t next = 0;
    for (int x = -1008; x <= 208; x += 32) {
        int slot = 0;
        if (x == 48)
            slot = 5;  // the sweeping spike turns back above this one ...
        else if (x == -880)
            slot = 56;  // ... and above this one
        else if (x == -368)
            slot = 42;  // past this one it speeds up
        else if (x == 112)
            slot = 29;  // under the crate
        else
            slot = free.at(next++);
        At(b, slot, x, 172);
    }
    for (int x = -1008; x <= 48; x += 32) At(b, free.at(next++), x, 44);  // the upper corridor
    At(b, free.at(next++), -1008, 140);                                   // the lower corridor's far end
    At(b, free.at(next++), -1008, 108);
    At(b, free.at(next++), 112, 12);  // the goal's end of the upper corridor is walled
    At(b, free.at(next++), 112, -20);

    auto& s = r.spikes;
    At(s, 15, -400, 140);            // sweeps the lower corridor
    Run(s, 0, 3, -472, 12, 0, -32);  // the upper corridor's spike wall: warp B goes through
    At(s, 4, -200, 12);              // two to jump on the way back
    At(s, 5, -104, 12);

    r.warpA = {Pos{-976, 140}, Pos{-976, 12}};  // from the far end of the corridor up
    r.warpB = {Pos{-504, 12}, Pos{-440, 12}};   // through the spike wall
    return r;
}

// Spike 15 sweeps between blocks 56 and 5, faster for good once she
// is left of block 42.
void SpeedingSpike(GameState& s) {
    s.SpikeX[15] += s.Stage81SpikeStep;
    if (s.SpikeX[15] > s.BlockX[5]) Reverse(s.Stage81SpikeStep);
    if (s.SpikeX[15] < s.BlockX[56]) Reverse(s.Stage81SpikeStep);
    if (s.HeroX < s.BlockX[42]) {
        if (s.Stage81SpikeStep == 15)
            s.Stage81SpikeStep = 27;
        else if (s.Stage81SpikeStep == -15)
            s.Stage81SpikeStep = -27;
    }
}

}  // namespace

StageEntry Stage81() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kSecretTiles, .endOfFrame = SpeedingSpike};
    return {row, record};
}

}  // namespace pelo

// Stage 16: the curtain. Nineteen spikes in a hall rise into its ceiling and
// drop to its floor, section by section out of step with each other; three
// columns of the hall have no spike, and she waits in them while a section
// goes by. Past the hall a spike swings round a fixed spike, and another
// circles the goal itself.
#include <cmath>

#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 16",
        .number = 16,
        .start = {80, 180},
        .goal = Pos{1200, 268},
        .marker0 = Pos{16, -200},
        .marker1 = Pos{1700, 1500},  // deep below
        .reach = Reach{0, 1428, 212, 1191},
        .blocks = 89,
        .spikes = 28,
        .springs = 0,
        .ivy = 0,
        .donuts = 0,
        .parking = kLargeWorldParking,
        // The markers let the view reach 1428 right and 1191 down at once, which
        // brings the lift parking (1500, 1500) to the view's lower left; the row
        // fixes both figures, so that value is let through and the stage keeps
        // its lifts out of the heroine's way.
        .liftParkMayShow = true,
        .background = kPurpleDusk,
        .params = {{Param::ScriptClock, 1}, {Param::Stage16SpikeStepAll, -4}},
        .roles = {{Table::Spikes, 0, 18, "spike curtain"},
                  {Table::Blocks, 14, 14, "curtain top"},
                  {Table::Blocks, 24, 24, "curtain bottom"},
                  {Table::Spikes, 24, 24, "centre of the circling spike"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 6, 16, 212, 32, 0);      // the start's ledge
    Run(b, 7, 11, 16, 300, 32, 0);     // the ground below it
    Run(b, 12, 13, -16, 180, 0, -32);  // the world's left edge
    At(b, 14, 176, 12);                // the hall's ceiling: the curtain's upper turn
    Run(b, 15, 23, 208, 12, 32, 0);
    At(b, 24, 176, 300);              // the hall's floor: the curtain's lower turn
    Run(b, 25, 46, 208, 300, 32, 0);  // floor on to 880
    Run(b, 47, 59, 496, 12, 32, 0);   // ceiling on to 880
    Run(b, 60, 68, 912, 300, 32, 0);  // past the hall
    Run(b, 69, 71, 1232, 300, 32, 0);
    Run(b, 72, 74, 1328, 268, 0, -32);  // the end wall
    Run(b, 75, 87, 912, 12, 32, 0);     // ceiling past the hall

    // The curtain: four sections in the hall, each starting at its own height
    // (all moving up at first); the columns 304, 496 and 688 stay clear.
    auto& s = r.spikes;
    Run(s, 0, 2, 208, 236, 32, 0);
    Run(s, 3, 7, 336, 100, 32, 0);
    Run(s, 8, 12, 528, 20, 32, 0);
    Run(s, 13, 18, 720, 160, 32, 0);
    Run(s, 19, 20, 1104, 268, 32, 0);  // two to jump before the goal, from where the spike circling it shows
    Run(s, 21, 23, 48, 268, 32, 0);    // in the pit under the start
    At(s, 24, 1008, 236);              // the hub ...
    At(s, 25, 1200, 228);              // circles the goal
    At(s, 26, 1008, 276);              // ... and the spike swinging round it
    At(s, 27, 1328, 172);              // on the end wall
    return r;
}

// A curtain of spikes between blocks 14 and 24, spike 25 around the
// goal and spike 26 around spike 24.
void CurtainAndCircles(GameState& s) {
    for (int i = 0; i <= 18; ++i) {
        s.SpikeY[i] += s.Stage16SpikeStep[i];
        if (s.SpikeY[i] >= s.BlockY[24] + 28) Reverse(s.Stage16SpikeStep[i]);
        if (s.SpikeY[i] <= s.BlockY[14] - 28) Reverse(s.Stage16SpikeStep[i]);
    }
    const double a = TickScriptClock(s) / 6;
    s.SpikeX[25] = Round(s.GoalX + 40 * std::sin(a));
    s.SpikeY[25] = Round(s.GoalY - 40 * std::cos(a));
    s.SpikeX[26] = Round(s.SpikeX[24] - 40 * std::sin(a));
    s.SpikeY[26] = Round(s.SpikeY[24] + 40 * std::cos(a));
}

}  // namespace

StageEntry Stage16() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kBrickTiles, .endOfFrame = CurtainAndCircles};
    return {row, record};
}

}  // namespace pelo

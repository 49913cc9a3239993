#include "stages/catalogue.h"

namespace pelo {

// Stage 21: the crusher. The goal is straight above the start, on the floor of
// an upper hall. The way there is along the lower hall and up by warp A to
// the hall's far end (a step and a jump take her there, and the jump brings
// the view up with her); landing past block 27 sets its spiked ceiling (blocks
// 15 to 26) sinking, and she must run its whole length back to the goal while
// six spikes fly to and fro under it: two along the floor, one overhead, three
// bouncing between floor and roof.
std::optional<StageRecord> Stage21() {
    StageRecord r = ParkedRecord("stage 21", 21, 1600);
    r.background = {Orientation::RowsFromBottom, Const(70), Const(20), Ramp(20, 1)};
    r.start = {48, 100};
    r.facing = 0;
    r.goal = {48, -20};
    r.drink = {4960, 1400};  // out of reach, as the stage always had it

    auto& b = r.blocks;
    At(b, 0, 16, -520);   // top-left marker
    At(b, 1, 1272, 492);  // bottom-right marker
    At(b, 2, 16, 12);     // the upper hall's floor ...
    At(b, 3, 112, 12);    // ... block 3: the flying spikes' left turn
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
    At(b, 108, 48, 12);   // the goal's pedestal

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
    r.params = {{Param::Stage21Trigger, 0},      {Param::Stage21Spike5Step, -4},  {Param::Stage21Spike6Step, 4},
                {Param::Stage21Spike7Step, 8},   {Param::Stage21Spike8StepX, 12}, {Param::Stage21Spike8StepY, 22},
                {Param::Stage21Spike9StepX, 8},  {Param::Stage21Spike9StepY, 20}, {Param::Stage21Spike10StepX, 10},
                {Param::Stage21Spike10StepY, 18}};
    return r;
}

}  // namespace pelo

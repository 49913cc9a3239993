#include "stages/catalogue.h"

namespace pelo {

// Stage 13: stepping stones that sink. Blocks 15 to 18 sink under her the
// moment she stands on them, so she must hop from one to the next over a bed
// of spikes. Lift 119 takes her down to block 31, which slides off to the left
// with her the moment she touches it, past two floating spikes to the goal.
std::optional<StageRecord> Stage13() {
    StageRecord r = ParkedRecord("stage 13", 13, 1600);
    r.background = {Orientation::RowsFromBottom, Ramp(220, -4, 5), Const(50), Ramp(200, -4, 5)};
    r.start = {80, 100};
    r.facing = 0;
    r.goal = {48, 460};

    auto& b = r.blocks;
    At(b, 0, 16, 48);                 // top-left marker, over the start
    At(b, 1, 1072, 1000);             // bottom-right marker
    Run(b, 2, 5, 16, 132, 32, 0);     // the start
    Run(b, 6, 8, 592, 164, 32, 0);    // the ledge after the stones
    Run(b, 9, 14, 720, 164, 0, 32);   // the lift's shaft
    Run(b, 15, 18, 208, 164, 96, 0);  // the sinking stones
    Run(b, 19, 22, 720, 356, 0, 32);
    Run(b, 23, 27, 16, 300, 32, 0);   // the goal room's roof
    Run(b, 28, 30, 144, 332, 0, 32);  // its right wall, open below for the slide
    At(b, 31, 656, 492);              // the sliding block
    Run(b, 32, 36, 16, 332, 0, 32);   // its left wall
    At(b, 37, 16, 492);               // the goal's floor
    At(b, 38, 80, 492);
    At(b, 108, 48, 492);  // the goal's pedestal

    At(b, 119, 688, 429);  // rises to the ledge at 164 and back

    auto& s = r.spikes;
    Run(s, 0, 12, 176, 300, 32, 0);   // under the stones
    Run(s, 13, 31, 144, 556, 32, 0);  // under the slide
    At(s, 32, 464, 460);              // floating in the slide's way
    At(s, 33, 272, 460);
    Run(s, 34, 36, 256, 0, 96, 0);  // over the stones

    At(r.donuts, 0, 352, 60);   // at the top of a hop
    At(r.donuts, 1, 272, 404);  // over a floating spike
    return r;
}

}  // namespace pelo

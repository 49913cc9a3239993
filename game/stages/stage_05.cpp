#include "stages/catalogue.h"

namespace pelo {

// Stage 5: a round trip on three lifts.
std::optional<StageRecord> Stage5() {
    StageRecord r = ParkedRecord("stage 5", 5, 500);
    r.background = {Orientation::RowsFromBottom, Ramp(250, -1), Ramp(220, -1), Const(0)};
    r.start = {16, 108};
    r.facing = 0;
    r.goal = {-16, -20};

    auto& b = r.blocks;
    At(b, 0, -48, -276);
    At(b, 1, 560, 332);
    At(b, 108, -16, 12);
    Run(b, 2, 20, -16, -276, 32, 0);
    Run(b, 21, 23, -48, -244, 0, 32);
    Run(b, 24, 41, 560, -244, 0, 32);
    Run(b, 42, 43, -48, -148, 32, 0);
    Run(b, 44, 45, -48, -116, 32, 0);
    Run(b, 46, 49, 48, -116, 32, 0);
    Run(b, 50, 51, -48, -84, 32, 0);
    Run(b, 52, 53, -48, -52, 32, 0);
    Run(b, 54, 58, -48, -20, 0, 32);
    At(b, 59, 16, 12);
    Run(b, 60, 62, 336, 44, 32, 0);
    Run(b, 63, 65, -48, 140, 32, 0);
    Run(b, 66, 68, 240, 140, 32, 0);
    Run(b, 69, 70, 368, 140, 32, 0);
    Run(b, 71, 72, 464, 140, 32, 0);
    Run(b, 73, 77, -48, 172, 0, 32);
    Run(b, 78, 96, -48, 332, 32, 0);
    Run(r.spikes, 0, 1, 240, -212, 32, 0);
    Run(r.spikes, 2, 3, 336, -212, 32, 0);
    Run(r.spikes, 4, 19, 48, 300, 32, 0);
    Run(r.ivy, 0, 3, 16, -116, 0, 32);
    At(r.donuts, 0, 304, -212);
    At(r.donuts, 1, 112, 44);
    At(r.donuts, 2, 368, 108);
    At(b, 120, 48, 140);   // carries her over the first spikes
    At(b, 119, 528, 140);  // up the right side, at the top when the ferry waits there
    At(b, 118, 166, -125); // the ferry home, at its right end as lift 119 arrives
    return r;
}

}  // namespace pelo

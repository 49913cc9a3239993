#include "stages/catalogue.h"

namespace pelo {

// Stage 4: push the crate into the pit.
std::optional<StageRecord> Stage4() {
    StageRecord r = ParkedRecord("stage 4", 4, 500);
    r.background = {Orientation::RowsFromBottom, Const(0), Ramp(220, -1), Ramp(210, -1)};
    r.start = {48, 140};
    r.facing = 0;
    r.goal = {48, -276};
    r.crate = {112, -148};

    auto& b = r.blocks;
    At(b, 0, 16, -404);
    At(b, 1, 368, 300);
    At(b, 36, 112, -116);
    At(b, 108, 48, -244);
    Run(b, 2, 12, 48, -404, 32, 0);
    Run(b, 13, 23, 48, -372, 32, 0);
    Run(b, 24, 31, 368, -340, 0, 32);
    At(b, 32, 80, -244);
    Run(b, 33, 35, 48, -212, 32, 0);
    Run(b, 37, 39, 144, -212, 32, 0);
    Run(b, 40, 41, 16, -116, 32, 0);
    Run(b, 42, 45, 144, -116, 32, 0);
    Run(b, 46, 53, 16, -84, 32, 0);
    Run(b, 54, 56, 304, -84, 32, 0);
    Run(b, 57, 63, 16, -52, 0, 32);
    Run(b, 64, 70, 368, -52, 0, 32);
    Run(b, 71, 72, 240, 44, 32, 0);
    Run(b, 73, 75, 16, 172, 32, 0);
    Run(b, 76, 78, 304, 172, 32, 0);
    Run(b, 79, 81, 16, 204, 0, 32);
    Run(b, 82, 92, 16, 300, 32, 0);
    At(r.spikes, 0, 304, -276);
    Run(r.spikes, 1, 2, 112, -244, 32, 0);
    At(r.spikes, 3, 304, -212);
    At(r.spikes, 4, 80, -180);
    Run(r.spikes, 5, 6, 144, -180, 32, 0);
    At(r.spikes, 7, 80, -116);
    Run(r.spikes, 8, 9, 304, -52, 32, 0);
    At(r.spikes, 10, 208, 12);
    At(r.spikes, 11, 336, 12);
    At(r.spikes, 12, 240, 140);
    At(r.spikes, 13, 80, 268);
    Run(r.spikes, 14, 15, 176, 268, 32, 0);
    Run(r.spikes, 16, 18, 304, 268, 32, 0);
    At(r.springs, 0, 16, -148);
    At(r.springs, 1, 336, -116);
    At(r.springs, 2, 240, 12);
    At(r.springs, 3, 336, 140);
    At(r.springs, 4, 144, 268);
    At(r.springs, 5, 240, 268);
    At(r.donuts, 0, 336, -244);
    At(r.donuts, 1, 80, -148);
    At(r.donuts, 2, 48, 268);
    r.params = {{Param::CrateSupport, 36}};
    return r;
}

}  // namespace pelo

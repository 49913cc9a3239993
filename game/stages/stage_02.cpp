#include "stages/catalogue.h"

namespace pelo {

// Stage 2: down a well on ivy.
std::optional<StageRecord> Stage2() {
    StageRecord r = ParkedRecord("stage 2", 2, 500);
    r.background = {Orientation::RowsFromBottom, Ramp(0, 1), Const(0), Ramp(0, 1)};
    r.start = {80, 16};
    r.facing = 0;
    r.goal = {48, 460};

    auto& b = r.blocks;
    At(b, 0, 16, -20);
    At(b, 1, 272, 492);
    At(b, 108, 48, 492);
    Run(b, 2, 10, 48, -20, 32, 0);
    Run(b, 11, 12, 16, 12, 0, 32);
    Run(b, 13, 14, 304, 12, 0, 32);
    Run(b, 15, 19, 16, 76, 32, 0);
    Run(b, 20, 22, 240, 76, 32, 0);
    Run(b, 23, 27, 16, 108, 0, 32);
    Run(b, 28, 34, 208, 108, 0, 32);
    Run(b, 35, 42, 304, 108, 0, 32);
    Run(b, 43, 47, 16, 268, 32, 0);
    Run(b, 48, 54, 16, 300, 0, 32);
    Run(b, 55, 58, 112, 364, 32, 0);
    Run(b, 59, 60, 272, 364, 32, 0);
    Run(b, 61, 62, 304, 396, 0, 32);
    Run(b, 63, 64, 272, 460, 32, 0);
    Run(b, 65, 68, 144, 492, 32, 0);
    At(b, 69, 304, 492);
    Run(r.spikes, 0, 1, 112, 236, 32, 0);
    At(r.spikes, 2, 272, 236);
    Run(r.spikes, 3, 4, 112, 332, 32, 0);
    At(r.spikes, 5, 272, 332);
    At(r.spikes, 6, 272, 428);
    Run(r.spikes, 7, 8, 80, 492, 32, 0);
    Run(r.ivy, 0, 5, 176, 108, 0, 32);
    Run(r.ivy, 6, 9, 240, 364, 0, 32);
    At(r.donuts, 0, 272, 44);
    At(r.donuts, 1, 48, 236);
    r.params = {{Param::ScrollDownOk, 0}};
    return r;
}

}  // namespace pelo

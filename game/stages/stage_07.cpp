#include "stages/catalogue.h"

namespace pelo {

// Stage 7: down a shaft lined with spikes.
std::optional<StageRecord> Stage7() {
    StageRecord r = ParkedRecord("stage 7", 7, 500);
    r.background = {Orientation::RowsFromBottom, Ramp(50, 1), Ramp(0, 1), Ramp(200, -1)};
    r.start = {80, 12};
    r.facing = 0;
    r.goal = {304, 908};

    auto& b = r.blocks;
    At(b, 0, -48, -20);
    At(b, 108, 304, 940);
    Run(b, 2, 4, 16, -20, 32, 0);
    Run(b, 5, 16, -48, 12, 0, 32);
    Run(b, 17, 19, 48, 44, 32, 0);
    Run(b, 20, 25, 112, 236, 32, 0);
    Run(b, 26, 30, -48, 396, 32, 0);
    Run(b, 31, 33, 176, 396, 32, 0);
    Run(b, 34, 50, -48, 428, 0, 32);
    Run(b, 51, 54, 208, 556, 32, 0);
    Run(b, 55, 59, 16, 716, 32, 0);
    Run(b, 60, 61, 336, 908, 0, 32);
    Run(b, 62, 66, 144, 940, 32, 0);
    Run(r.spikes, 0, 2, 144, 108, 0, 32);
    Run(r.spikes, 3, 5, 240, 108, 0, 32);
    At(r.spikes, 6, 272, 204);
    Run(r.spikes, 7, 8, -16, 268, 0, 32);
    Run(r.spikes, 9, 28, 336, 268, 0, 32);
    At(r.spikes, 29, -16, 364);
    Run(r.spikes, 30, 31, 112, 364, 32, 0);
    Run(r.spikes, 32, 34, 208, 492, 32, 0);
    At(r.spikes, 35, 16, 684);
    Run(r.spikes, 36, 37, 208, 908, 32, 0);
    At(r.donuts, 0, 208, 140);
    At(r.donuts, 1, 80, 300);
    At(r.donuts, 2, 304, 524);
    At(r.donuts, 3, 80, 684);
    At(r.donuts, 4, 208, 844);
    At(b, 1, 336, 972);
    return r;
}

}  // namespace pelo

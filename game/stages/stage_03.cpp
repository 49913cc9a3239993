#include "stages/catalogue.h"

namespace pelo {

// Stage 3: a tower climbed on springs.
std::optional<StageRecord> Stage3() {
    StageRecord r = ParkedRecord("stage 3", 3, 500);
    r.background = {Orientation::RowsFromBottom, Ramp(0, 1), Const(0), Const(0)};
    r.start = {80, 100};
    r.facing = 0;
    r.goal = {304, -436};

    auto& b = r.blocks;
    At(b, 0, -48, -468);
    At(b, 1, 304, 300);
    At(b, 108, 304, -404);
    Run(b, 2, 15, -48, -436, 0, 32);
    At(b, 16, 272, -404);
    Run(b, 17, 18, 16, -372, 32, 0);
    Run(b, 19, 20, 240, -372, 32, 0);
    Run(b, 21, 24, 112, -244, 32, 0);
    Run(b, 25, 27, 144, -212, 32, 0);
    Run(b, 28, 43, 304, -212, 0, 32);
    Run(b, 44, 48, 48, -116, 32, 0);
    Run(b, 49, 52, 80, -84, 32, 0);
    Run(b, 53, 54, -48, 12, 32, 0);
    Run(b, 55, 57, 176, 12, 32, 0);
    Run(b, 58, 65, -48, 44, 0, 32);
    Run(b, 66, 69, 16, 140, 32, 0);
    Run(b, 70, 80, -48, 300, 32, 0);
    At(r.spikes, 0, 176, -404);
    At(r.spikes, 1, 48, -276);
    At(r.spikes, 2, 240, -148);
    At(r.spikes, 3, 112, -20);
    Run(r.spikes, 4, 5, 240, 268, 32, 0);
    At(r.springs, 0, 112, -276);
    At(r.springs, 1, 176, -276);
    At(r.springs, 2, 48, -148);
    At(r.springs, 3, 240, -20);
    At(r.springs, 4, 16, 108);
    At(r.springs, 5, 112, 108);
    At(r.springs, 6, -16, 268);
    At(r.springs, 7, 176, 268);
    At(r.donuts, 0, 16, -404);
    At(r.donuts, 1, -16, -20);
    At(r.donuts, 2, -16, 140);
    return r;
}

}  // namespace pelo

#include "stages/catalogue.h"

namespace pelo {

// Stage 6: the drink lifts her over the wall.
std::optional<StageRecord> Stage6() {
    StageRecord r = ParkedRecord("stage 6", 6, 500);
    r.background = {Orientation::RowsFromTop, Const(0), Ramp(220, -1), Const(0)};
    r.start = {240, 100};
    r.facing = -1;
    r.goal = {48, 460};
    r.drink = {-304, -20};

    auto& b = r.blocks;
    At(b, 0, -496, -244);
    At(b, 108, 48, 492);
    Run(b, 2, 3, -304, 76, 32, 0);
    Run(b, 4, 20, -240, 140, 32, 0);
    Run(b, 21, 37, -240, 172, 32, 0);
    Run(b, 38, 43, 304, 300, 0, 32);
    Run(b, 44, 46, 16, 332, 32, 0);
    Run(b, 47, 48, 16, 364, 0, 32);
    Run(b, 49, 63, -432, 428, 32, 0);
    Run(b, 64, 77, -400, 460, 32, 0);
    Run(b, 78, 85, 80, 492, 32, 0);
    Run(r.spikes, 0, 1, -80, 108, 32, 0);
    Run(r.spikes, 2, 3, 48, 108, 32, 0);
    At(r.spikes, 4, 176, 108);
    Run(r.spikes, 5, 7, -368, 204, 0, 32);
    At(r.spikes, 8, 80, 300);
    Run(r.spikes, 9, 10, -48, 364, 0, 32);
    Run(r.spikes, 11, 12, -368, 396, 32, 0);
    Run(r.spikes, 13, 14, -240, 396, 32, 0);
    Run(r.spikes, 15, 16, -144, 396, 32, 0);
    Run(r.spikes, 17, 20, 176, 460, 32, 0);
    At(r.donuts, 0, -272, 44);
    At(r.donuts, 1, -80, 44);
    At(r.donuts, 2, 48, 44);
    At(r.donuts, 3, 208, 108);
    At(r.donuts, 4, 16, 268);
    At(r.donuts, 5, -240, 300);
    At(r.donuts, 6, -144, 332);
    At(r.donuts, 7, 112, 460);
    At(b, 1, 368, 656);
    return r;
}

}  // namespace pelo

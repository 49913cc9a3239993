#include "stages/catalogue.h"

namespace pelo {

// Stage 11: crate and drink together over the last wall.
std::optional<StageRecord> Stage11() {
    StageRecord r = ParkedRecord("stage 11", 11, 1600);
    r.background = {Orientation::RowsFromBottom, Const(10), Ramp(50, 1), Ramp(0, 1)};
    r.start = {176, 50};
    r.facing = 0;
    r.goal = {464, 492};
    r.drink = {304, 140};
    r.crate = {272, 268};

    auto& b = r.blocks;
    At(b, 0, -16, -500);
    At(b, 2, 272, 300);
    At(b, 108, 464, 524);
    Run(b, 3, 26, -16, -468, 0, 32);
    Run(b, 27, 28, 400, -468, 0, 32);
    Run(b, 29, 32, 304, -404, 32, 0);
    Run(b, 33, 39, 400, -372, 0, 32);
    Run(b, 40, 42, 176, -276, 32, 0);
    Run(b, 43, 46, 304, -148, 32, 0);
    Run(b, 47, 51, 400, -116, 0, 32);
    Run(b, 52, 54, 176, -20, 32, 0);
    Run(b, 55, 58, 368, 44, 0, 32);
    Run(b, 59, 63, 112, 108, 32, 0);
    Run(b, 64, 68, 432, 140, 0, 32);
    Run(b, 69, 72, 272, 172, 32, 0);
    Run(b, 73, 80, 16, 300, 32, 0);
    Run(b, 81, 84, 304, 300, 32, 0);
    Run(b, 85, 93, 112, 332, 32, 0);
    At(b, 94, 464, 428);
    Run(b, 95, 99, 304, 524, 32, 0);
    At(r.spikes, 0, 16, -436);
    At(r.spikes, 1, 240, -436);
    At(r.spikes, 2, 16, -372);
    At(r.spikes, 3, 16, -308);
    At(r.spikes, 4, 304, -308);
    At(r.spikes, 5, 16, -244);
    At(r.spikes, 6, 240, -212);
    At(r.spikes, 7, 16, -180);
    At(r.spikes, 8, 112, -84);
    Run(r.spikes, 9, 10, 496, 108, 32, 0);
    Run(r.spikes, 11, 14, 112, 140, 32, 0);
    Run(r.spikes, 15, 25, 528, 140, 0, 32);
    Run(r.spikes, 26, 27, 304, 236, 32, 0);
    Run(r.spikes, 28, 32, 304, 492, 32, 0);
    At(r.spikes, 33, 496, 492);
    At(r.springs, 0, 240, -52);
    At(r.springs, 1, 112, 76);
    Run(r.donuts, 0, 1, 48, -436, 32, 0);
    Run(r.donuts, 2, 4, 304, -436, 32, 0);
    Run(r.donuts, 5, 7, 176, -308, 32, 0);
    Run(r.donuts, 8, 10, 304, -180, 32, 0);
    Run(r.donuts, 11, 12, 176, -52, 32, 0);
    At(r.donuts, 13, 336, 140);
    Run(r.donuts, 14, 15, 144, 268, 32, 0);
    At(r.donuts, 16, 400, 460);
    At(b, 1, 496, 524);
    At(b, 117, 496, 377); // carries her down beside the goal
    return r;
}

}  // namespace pelo

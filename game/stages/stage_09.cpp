#include "stages/catalogue.h"

namespace pelo {

// Stage 9: the goal is below, the way in is from the top.
std::optional<StageRecord> Stage9() {
    StageRecord r = ParkedRecord("stage 9", 9, 500);
    r.background = {Orientation::ColumnsFromLeft, Const(150), Const(90), Ramp(130, 1)};
    r.start = {80, 150};
    r.facing = 0;
    r.goal = {176, 268};

    auto& b = r.blocks;
    At(b, 0, 16, -372);
    At(b, 1, 400, 492);
    At(b, 108, 176, 300);
    Run(b, 2, 7, 240, -372, 32, 0);
    Run(b, 8, 12, 16, -276, 32, 0);
    Run(b, 13, 16, 240, -276, 32, 0);
    Run(b, 17, 18, 48, -244, 32, 0);
    Run(b, 19, 32, 144, -244, 0, 32);
    Run(b, 33, 49, 240, -244, 0, 32);
    Run(b, 50, 51, 304, -244, 32, 0);
    Run(b, 52, 53, 368, -148, 32, 0);
    Run(b, 54, 55, 304, -20, 32, 0);
    Run(b, 56, 57, 368, 108, 32, 0);
    Run(b, 58, 68, 16, 140, 0, 32);
    Run(b, 69, 71, 80, 204, 32, 0);
    Run(b, 72, 73, 144, 236, 0, 32);
    Run(b, 74, 75, 304, 236, 32, 0);
    At(b, 76, 208, 300);
    Run(b, 77, 80, 144, 332, 32, 0);
    Run(b, 81, 90, 48, 492, 32, 0);
    Run(r.spikes, 0, 1, 16, -340, 0, 32);
    Run(r.spikes, 2, 3, 240, -340, 32, 0);
    At(r.spikes, 4, 144, -308);
    At(r.spikes, 5, 400, -308);
    At(r.spikes, 6, 176, -180);
    At(r.spikes, 7, 304, -180);
    Run(r.spikes, 8, 9, 368, -116, 32, 0);
    At(r.spikes, 10, 208, -52);
    At(r.spikes, 11, 400, -52);
    At(r.spikes, 12, 176, 76);
    At(r.spikes, 13, 304, 76);
    Run(r.spikes, 14, 15, 368, 140, 32, 0);
    At(r.spikes, 16, 208, 172);
    Run(r.spikes, 17, 18, 80, 236, 32, 0);
    Run(r.spikes, 19, 20, 336, 332, 0, 32);
    Run(r.spikes, 21, 22, 112, 460, 32, 0);
    Run(r.spikes, 23, 25, 240, 460, 32, 0);
    At(r.spikes, 26, 368, 524);
    At(r.springs, 0, 400, -180);
    At(r.springs, 1, 304, -52);
    At(r.springs, 2, 400, 76);
    At(r.springs, 3, 304, 204);
    At(r.springs, 4, 208, 460);
    Run(r.donuts, 0, 2, 48, -308, 32, 0);
    At(r.donuts, 3, 304, -308);
    At(r.donuts, 4, 368, -180);
    At(r.donuts, 5, 208, -148);
    At(r.donuts, 6, 336, -52);
    At(r.donuts, 7, 176, -20);
    At(r.donuts, 8, 368, 76);
    At(r.donuts, 9, 208, 108);
    Run(r.donuts, 10, 12, 176, 364, 32, 0);
    At(r.donuts, 13, 272, 396);
    At(r.donuts, 14, 80, 460);
    At(r.donuts, 15, 336, 460);
    At(b, 119, 368, 492);  // up the right side
    return r;
}

}  // namespace pelo

#include "stages/catalogue.h"

namespace pelo {

// Stage 10: left on the lifts, up the ivy, over the post.
std::optional<StageRecord> Stage10() {
    StageRecord r = ParkedRecord("stage 10", 10, 500);
    r.background = {Orientation::ColumnsFromLeft, Ramp(50, 1), Const(50), Const(10)};
    r.start = {240, 100};
    r.facing = -1;
    r.goal = {80, -244};

    auto& b = r.blocks;
    At(b, 0, -496, -308);
    At(b, 1, 272, 492);
    At(b, 108, 80, -212);
    Run(b, 2, 3, 112, -244, 0, 32);
    Run(b, 4, 6, -208, -212, 32, 0);
    Run(b, 7, 11, -80, -212, 32, 0);
    Run(b, 12, 14, -208, -180, 0, 32);
    Run(b, 15, 16, -144, -180, 32, 0);
    Run(b, 17, 19, -336, -116, 32, 0);
    Run(b, 20, 22, -336, -84, 32, 0);
    Run(b, 23, 26, 272, 12, 0, 32);
    Run(b, 27, 37, -336, 140, 32, 0);
    Run(b, 38, 41, 176, 140, 32, 0);
    Run(b, 42, 44, -336, 172, 32, 0);
    Run(b, 45, 68, -496, 492, 32, 0);
    Run(r.spikes, 0, 2, -48, -308, 0, 32);
    Run(r.spikes, 3, 6, -240, 108, 32, 0);
    Run(r.spikes, 7, 22, -336, 460, 32, 0);
    At(r.springs, 0, -112, -212);
    At(r.springs, 1, -112, 108);
    Run(r.ivy, 0, 3, -240, -244, 0, 32);
    At(b, 120, 16, 140);   // ferries her from the start ledge to L1
    At(b, 119, -368, 140); // lifts her from L2 to TL
    return r;
}

}  // namespace pelo

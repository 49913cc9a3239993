#include "stages/catalogue.h"

namespace pelo {

// Stage 20: five blocks only; a raft carries her left past spikes and donuts.
std::optional<StageRecord> Stage20() {
    StageRecord r = ParkedRecord("stage 20", 20, 1600);
    r.background = {Orientation::ColumnsFromLeft, Ramp(0, 1), Ramp(0, 2, 3), Ramp(0, 1)};
    r.start = {240, 100};
    r.facing = -1;
    r.goal = {-960, 236};

    At(r.blocks, 0, -1366, -20);
    At(r.blocks, 1, 1272, 350);
    At(r.blocks, 2, 240, 236);
    At(r.blocks, 3, 112, 268);  // the raft
    At(r.blocks, 108, -960, 268);

    Run(r.spikes, 0, 6, -1200, 268, 0, -32);
    Run(r.spikes, 7, 10, -1200, 300, 0, 32);
    Run(r.spikes, 11, 14, 0, 236, -120, 0);
    At(r.spikes, 15, -490, 236);
    At(r.spikes, 16, -640, 204);
    At(r.spikes, 17, -760, 204);
    At(r.spikes, 18, -760, 236);
    Run(r.spikes, 19, 29, 304, 44, 0, 32);

    Run(r.donuts, 0, 3, 0, 204, -120, 0);
    At(r.donuts, 4, -490, 204);

    // The raft stays still until she first stands on it.
    r.params = {{Param::FloorIndex, 1}};
    return r;
}

}  // namespace pelo

#include "stages/catalogue.h"

namespace pelo {

// Stage 18: the switch. A gate of five spikes (0 to 4) shuts the goal's room
// off from the start. Eight springs take her up a tower past a wall of thorns
// to warp A at the top; arriving at its far member, over the chute, takes the
// gate away, and the chute, spiked on alternate sides, drops her back beside it.
std::optional<StageRecord> Stage18() {
    StageRecord r = ParkedRecord("stage 18", 18, 1600);
    r.background = {Orientation::RowsFromBottom, Ramp(50, 1), Ramp(0, 1), Ramp(200, -1)};
    r.start = {144, 230};
    r.facing = 0;
    r.goal = {432, 268};
    r.drink = {5000, 5000};
    r.crate = {5000, 5000};

    auto& b = r.blocks;
    At(b, 0, 16, -2110);            // top-left marker, high above the tower
    At(b, 1, 2720, 360);            // bottom-right marker
    Run(b, 2, 10, 16, 262, 32, 0);  // the start's floor
    // The tower: three-block floors on alternate sides, each 128 above the last.
    for (int k = 0; k < 8; ++k) Run(b, 11 + 3 * k, 13 + 3 * k, k % 2 == 0 ? 144 : 48, 134 - 128 * k, 32, 0);
    Run(b, 35, 63, 304, 76, 0, -32);  // the chute's far wall, up to -820
    Run(b, 64, 67, 304, 300, 32, 0);  // the goal's room ...
    Run(b, 68, 70, 464, 300, 32, 0);
    Run(b, 73, 80, 336, 108, 32, 0);   // ... its ceiling ...
    Run(b, 81, 86, 560, 300, 0, -32);  // ... and far wall
    Run(b, 87, 95, 16, -858, 32, 0);   // the tower's roof
    Run(b, 96, 103, 16, 294, 32, 0);   // the foundation
    At(b, 108, 432, 300);              // the goal's pedestal

    auto& s = r.spikes;
    Run(s, 0, 4, 304, 268, 0, -32);  // the gate
    Run(s, 5, 31, 16, 198, 0, -32);  // thorns up the tower's left side
    for (int k = 0; k < 8; ++k) At(s, 32 + k, k % 2 == 0 ? 240 : 272, -730 + 128 * k);  // in the chute

    auto& sp = r.springs;
    At(sp, 0, 48, 230);
    for (int k = 0; k < 7; ++k) At(sp, 1 + k, k % 2 == 0 ? 208 : 48, 102 - 128 * k);

    At(r.donuts, 0, 80, 198);  // over the step before each spring
    for (int k = 0; k < 7; ++k) At(r.donuts, 1 + k, k % 2 == 0 ? 176 : 80, 70 - 128 * k);
    At(r.donuts, 8, 272, -400);  // in the chute

    r.warpA = {Pos{48, -794}, Pos{272, -794}};  // the top floor, over the chute
    r.params = {{Param::WarpATarget, 0}};
    return r;
}

}  // namespace pelo

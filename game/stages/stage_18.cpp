// Stage 18: the switch. A gate of five spikes (0 to 4) shuts the goal's room
// off from the start. Eight springs take her up a tower past a wall of thorns
// to warp A at the top; arriving at its far member, over the chute, takes the
// gate away, and the chute, spiked on alternate sides, drops her back beside it.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 18",
        .number = 18,
        .start = {144, 230},
        .goal = Pos{432, 268},
        .marker0 = Pos{16, -2110},  // high above the tower
        .marker1 = Pos{2720, 360},
        .reach = Reach{0, 2448, 2122, 51},
        .blocks = 103,
        .spikes = 40,
        .springs = 8,
        .ivy = 0,
        .donuts = 9,
        .warps = "A",
        .parking = kLargeWorldParkingWith5000,
        .background = kPurpleDusk,
        .params = {{Param::WarpATarget, 0}},
        .roles = {{Table::WarpA, 0, 1, "warp that removes the spike wall"}, {Table::Spikes, 0, 4, "spike wall"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    r.drink = {5000, 5000};
    r.crate = {5000, 5000};

    auto& b = r.blocks;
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
    return r;
}

// Arriving at member 1 of warp A takes the spike wall 0-4 away.
void OpenTheGate(GameState& s) {
    if (s.WarpATarget != 1) return;
    for (int i = 0; i <= 4; ++i) s.SpikeX[i] = 1000;
}

}  // namespace

StageEntry Stage18() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kStoneTiles, .endOfFrame = OpenTheGate};
    return {row, record};
}

}  // namespace pelo

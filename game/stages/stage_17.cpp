// Stage 17: the elevator. The goal sits on the roof of the crawlway where she
// starts, reachable only from above. Blocks 71 and 72 are a platform that
// rises for ever, with a skirt of spikes hanging under it; she drops onto it
// through a hole in the floor, rides it up the shaft dodging the spikes that
// jut into it, steps off over block 3 at the top and falls down the next
// shaft to the goal. The skirt's last three spikes snag on block 3 and stay,
// closing the shaft behind her.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 17",
        .number = 17,
        .start = {204, 220},
        .goal = Pos{236, 172},
        .marker0 = Pos{16, -1820},
        .marker1 = Pos{272, 492},
        .reach = Reach{0, 0, 1832, 183},
        .blocks = 109,
        .spikes = 29,
        .springs = 0,
        .ivy = 0,
        .donuts = 4,
        .drink = Pos{1660, 1500},  // out of reach, as the stage always had it
        .parking = kLargeWorldParking,
        .background = kPurpleDusk,
        .roles = {{Table::Blocks, 3, 3, "limit of the hanging spikes"},
                  {Table::Blocks, 71, 72, "rising platform"},
                  {Table::Spikes, 3, 8, "spikes under the platform"}},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    At(b, 2, 12, 252);    // the crawlway's floor, a hole at 108 and 140
    At(b, 3, 172, -436);  // the top of the shaft's right wall: where she steps off
    Run(b, 4, 5, 44, 252, 32, 0);
    Run(b, 6, 10, 172, 252, 32, 0);
    Run(b, 11, 12, 172, 204, 32, 0);  // its roof, the goal's pedestal at 236
    Run(b, 13, 14, 268, 204, 32, 0);
    Run(b, 15, 21, 76, 284, 0, 32);  // the pit under the hole
    Run(b, 22, 28, 172, 284, 0, 32);
    Run(b, 29, 30, 108, 492, 32, 0);
    Run(b, 31, 52, 76, 220, 0, -32);     // the shaft's left wall, up to -452
    Run(b, 53, 57, 76, -484, 0, -32);    // and on, past the top
    Run(b, 58, 70, 172, 172, 0, -32);    // the wall between the two shafts ...
    Run(b, 73, 78, 172, -244, 0, -32);   // ... on up to block 3
    Run(b, 79, 99, 300, 172, 0, -32);    // the far wall of the way down
    Run(b, 100, 102, 204, -548, 32, 0);  // a roof over the way down
    Run(b, 103, 105, -20, 220, 0, -32);  // the crawlway's end
    Run(b, 106, 107, 76, -644, 0, -32);
    At(b, 71, 108, 428);  // the rising platform
    At(b, 72, 140, 428);

    auto& s = r.spikes;
    Run(s, 0, 1, 108, 460, 32, 0);  // the pit's floor: miss the platform and it is over
    At(s, 2, 12, 220);              // the crawlway's dead end
    At(s, 3, 108, 524);             // the skirt: always 96 below the platform
    At(s, 4, 140, 524);
    At(s, 5, 124, 524);
    At(s, 6, 100, 524);  // the part that snags on block 3
    At(s, 7, 148, 524);
    At(s, 8, 124, 524);
    for (int k = 0; k < 9; ++k) At(s, 9 + k, k % 2 == 0 ? 108 : 140, 92 - 58 * k);  // jutting into the shaft
    // The way down: the middle, then both sides, in turn. Against a wall she
    // clears a middle spike by 12 pixels; the side ones sit 4 into the walls
    // so that the middle, reached in steps of 6, clears them as well.
    At(s, 18, 236, -340);
    Run(s, 19, 20, 200, -228, 72, 0);
    At(s, 21, 236, -116);
    Run(s, 22, 23, 200, -4, 72, 0);
    At(s, 24, 236, 108);
    Run(s, 25, 26, 108, -660, 32, 0);  // the shaft goes on up into spikes
    At(s, 27, 124, -700);
    At(s, 28, 236, -512);  // under the roof

    At(r.donuts, 0, 124, 60);  // on the way up, where the platform passes
    At(r.donuts, 1, 124, -140);
    At(r.donuts, 2, 124, -340);
    At(r.donuts, 3, 236, -400);  // at the top of the way down
    return r;
}

// While she rides the platform the view rises with it, as with a rising lift.
bool PlatformRising(const GameState& s) { return s.Stage17Lift == kTrue; }

// Blocks 71 and 72 rise for ever with spikes 3-8 hanging below them.
void RisingPlatform(GameState& s) {
    if (s.HeroX > 300) s.HeroX = 297;
    const int hang = s.BlockY[71] + 96;
    s.SpikeY[3] = hang;
    s.SpikeY[4] = hang;
    s.SpikeY[5] = hang;
    for (int k = 6; k <= 8; ++k)
        if (s.SpikeY[k] > s.BlockY[3]) s.SpikeY[k] = s.BlockY[71] + 96;
    const bool aboard = s.FloorIndex == 71 || s.FloorIndex == 72;
    if (aboard) s.Stage17Lift = kTrue;
    if (s.Stage17Lift == kTrue && s.BlockY[71] > -1500) {
        s.BlockY[71] -= 5;
        s.BlockY[72] -= 5;
    }
    // HeroY minus the slot number: high enough in the play area (about 167),
    // the view rises with the platform instead of the platform hurrying.
    if (s.HeroX <= 145 && aboard && (s.HeroY - s.FloorIndex <= 96 || s.BlockY[71] <= -1500)) return;
    s.Stage17Lift = kFalse;
    s.BlockY[71] -= 5;
    s.BlockY[72] -= 5;
    s.RidingLift = kFalse;
    s.ScrollUpOk = kFalse;
}

}  // namespace

StageEntry Stage17() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kIceTiles, .carriesUp = PlatformRising, .endOfFrame = RisingPlatform};
    return {row, record};
}

}  // namespace pelo

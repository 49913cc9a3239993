// Stage 1: a first walk to the right; the secrets live on blocks 1 and 53.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

// The secret inputs' blocks: the bottom-right corner marker, and a step of the floor.
constexpr int kStageSelectBlock = 1;
// The role, the layout and the rule share this constant, so they move together. A new number must
// be a slot that Layout does not fill elsewhere, or the later write wins.
constexpr int kTenLivesBlock = 53;

// The 66 blocks add up as two corner markers, the goal's pedestal and 63 slots placed by Layout,
// leaving out slot 10, put far off at 1500, and slot 38, never placed there.
StageSummary Row() {
    return {
        .name = "stage 1",
        .number = 1,
        .start = {80, 176},
        .goal = Pos{336, 268},
        .marker0 = Pos{16, -52},
        .marker1 = Pos{464, 300},  // the stage-select secret
        .reach = Reach{0, 192, 64, 0},
        .blocks = 66,
        .spikes = 5,
        .springs = 0,
        .ivy = 0,
        .donuts = 3,
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromTop, Ramp(0, 1), Ramp(0, 1), Const(230)},
        .params = {{Param::BonusDraw, 1}},
        .roles = {{Table::Blocks, kStageSelectBlock, kStageSelectBlock, "stage-select secret"},
                  {Table::Blocks, kTenLivesBlock, kTenLivesBlock, "ten-lives secret"}},
    };
}

// Run takes an inclusive slot range and a step: slots 2 to 9 go from X 80 to 304. The floor then
// skips X 336 for the goal's pedestal and X 464 for marker 1, both already placed by
// RecordFromRow.
StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 9, 80, 300, 32, 0);  // floor
    At(b, 10, 1500, 1500);
    Run(b, 11, 18, 16, 268, 0, -32);
    At(b, 19, 16, 300);
    Run(b, 20, 31, 48, -52, 32, 0);  // ceiling
    Run(b, 32, 34, 368, 300, 32, 0);
    At(b, 35, 464, -52);
    At(b, 36, 496, 300);
    At(b, 37, 432, -52);
    At(b, 39, 48, 300);
    Run(b, 40, 46, 496, 236, 0, -32);
    At(b, 47, 496, -52);
    At(b, 48, 496, 268);
    Run(b, 49, 51, 208, 268, 32, 0);
    At(b, 52, 240, 236);
    At(b, kTenLivesBlock, 272, 236);
    At(b, 54, 304, 268);
    At(b, 55, 144, 176);
    Run(b, 56, 58, 240, 112, 32, 0);
    At(b, 59, 336, 204);
    At(b, 60, 368, 204);
    At(b, 61, 112, 176);
    At(b, 62, 16, 12);
    At(b, 63, 16, -20);
    At(b, 64, 496, -20);
    At(b, 65, 496, 12);
    At(b, 66, 48, 108);

    At(r.spikes, 0, 304, 172);
    At(r.spikes, 1, 304, 236);
    At(r.spikes, 2, 304, 204);
    At(r.spikes, 3, 304, 140);
    At(r.spikes, 4, 400, 204);

    At(r.donuts, 0, 48, 76);
    At(r.donuts, 1, 272, -20);
    At(r.donuts, 2, 464, 108);
    return r;
}

}  // namespace

// The same row builds the record and goes into the entry, so the two start from one set of values.
StageEntry Stage1() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kMeadowTiles, .tenLivesBlock = kTenLivesBlock, .stageSelectBlock = kStageSelectBlock};
    return {row, record};
}

}  // namespace pelo

// The title's demonstration stage and the ending: neither scrolls nor has a
// goal to reach.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {

StageEntry TitleEntry() {
    const StageSummary row{
        .name = "title",
        .number = kTitleStage,
        .start = {100, 204},
        .facing = kNoFacing,
        .blocks = 12,
        .donuts = 11,
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromTop, Ramp(0, 1), Const(50), Ramp(0, 1)},
        .playable = false,
    };
    StageRecord r = RecordFromRow(row);
    Run(r.blocks, 2, 12, 48, 236, 32, 0);  // the strip of floor she runs on
    At(r.blocks, 13, 16, 236);
    const Pos sky[] = {{20, 20},  {100, 160}, {180, 20},  {260, 180}, {340, 20}, {420, 180},
                       {20, 180}, {100, 240}, {180, 100}, {260, 240}, {340, 100}};
    for (int i = 0; i < 11; ++i) r.donuts[static_cast<size_t>(i)] = sky[i];
    r.rules = {.tileRow = kMeadowTiles};
    return {row, r};
}

StageEntry EndingEntry() {
    const StageSummary row{
        .name = "ending",
        .number = kEndingStage,
        .start = {812, 236},
        .goal = Pos{48, 460},
        .marker0 = Pos{-500, -200},
        .marker1 = Pos{2712, 4921},
        .blocks = 10,
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(255), Const(255), Const(255)},
        .summonEnabled = false,
        .playable = false,
    };
    StageRecord r = RecordFromRow(row);
    // A closed ring of eight blocks around 832,236 that she settles into.
    const Pos ring[] = {{800, 268}, {832, 268}, {864, 268}, {864, 236}, {864, 204}, {832, 204}, {800, 236}, {800, 204}};
    for (int i = 0; i < 8; ++i) r.blocks[static_cast<size_t>(2 + i)] = ring[i];
    r.rules = {.tileRow = kCandyTiles};  // under the ending's picture
    return {row, r};
}

}  // namespace pelo

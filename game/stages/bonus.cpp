#include "stages/catalogue.h"

namespace pelo {
namespace {

// The two bonus stages differ only in which shaft holds the rich seam of
// donuts. They keep the number of the stage they were entered from.
StageEntry BonusEntry(const char* name, int poorShaftX, int richShaftX) {
    const StageSummary row{
        .name = name,
        .start = {208, 100},
        .goal = Pos{304, 1068},
        .marker0 = Pos{16, -20},
        .marker1 = Pos{600, 2000},  // leaves the view free to follow her down
        .reach = Reach{0, 328, 32, 1691},
        .blocks = 110,
        .donuts = 28,
        .parking = {4000, 14000, 1600},
        .liftPark = 14000,
        .background = {Orientation::RowsFromBottom, Ramp(255, -1), Ramp(255, -1), Ramp(255, -1)},
    };
    StageRecord r = RecordFromRow(row);

    auto& b = r.blocks;
    At(b, 2, 80, 172);
    At(b, 3, 112, 172);
    At(b, 4, 48, 172);
    At(b, 5, 48, 140);
    Run(b, 6, 9, 16, 108, 0, -32);
    At(b, 10, 16, 140);
    Run(b, 11, 28, 144, 204, 0, 32);  // the three walls between the shafts
    Run(b, 29, 46, 208, 204, 0, 32);
    Run(b, 47, 64, 272, 204, 0, 32);
    At(b, 65, 304, 204);
    Run(b, 66, 68, 304, 172, 32, 0);
    At(b, 69, 368, 140);
    Run(b, 70, 76, 400, 140, 0, -32);
    At(b, 77, 16, -52);
    Run(b, 78, 81, 144, 780, 0, 32);
    Run(b, 82, 85, 208, 780, 0, 32);
    Run(b, 86, 89, 272, 780, 0, 32);
    Run(b, 90, 95, 80, 940, 0, 32);  // the goal room
    Run(b, 96, 101, 336, 940, 0, 32);
    Run(b, 102, 106, 112, 1100, 32, 0);
    At(b, 107, 112, 204);
    At(b, 109, 272, 1100);

    Run(r.donuts, 0, 8, poorShaftX, 364, 0, 64);
    Run(r.donuts, 9, 26, richShaftX, 364, 0, 32);
    At(r.donuts, 27, 176, 908);
    return {row, r};  // played under the cleared stage's number, by its rules
}

}  // namespace

StageEntry BonusAEntry() { return BonusEntry("bonus A", 176, 240); }
StageEntry BonusBEntry() { return BonusEntry("bonus B", 240, 176); }

}  // namespace pelo

// Stage 9: the goal sits in a cage just below the start; the way in is from
// the top. She drops to the floor, bounces over spikes, rides lift 119 up the
// right side and climbs by four springs to the top walk, then falls down the
// chimney, weaving left and right between its spikes into the cage. Donuts
// line the way; three more wait across the chimney's mouth.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 9",
        .number = 9,
        .start = {80, 150},
        .goal = Pos{176, 268},
        .marker0 = Pos{16, -372},
        .marker1 = Pos{400, 492},
        .reach = Reach{0, 128, 384, 183},
        .blocks = 92,
        .lifts = {119},
        .spikes = 27,
        .springs = 5,
        .ivy = 0,
        .donuts = 16,
        .parking = kSmallWorldParking,
        .background = {Orientation::ColumnsFromLeft, Const(150), Const(90), Ramp(130, 1)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 7, 240, -372, 32, 0);         // roof over the right half
    Run(r.spikes, 0, 1, 240, -340, 32, 0);  // under it: walk, don't jump
    Run(b, 8, 9, 80, 204, 32, 0);           // where she lands at the start
    Run(r.spikes, 2, 3, 80, 236, 32, 0);    // under it
    Run(b, 10, 20, 16, 140, 0, 32);         // the wall of the drop to the floor
    Run(b, 21, 30, 48, 492, 32, 0);         // the floor; lift 119 at its right end
    Run(r.spikes, 4, 5, 112, 460, 32, 0);   // jump these...
    At(r.springs, 0, 208, 460);             // ...then bounce over those
    Run(r.spikes, 6, 8, 240, 460, 32, 0);
    At(r.spikes, 9, 368, 524);  // under lift 119
    Run(r.spikes, 10, 11, 336, 332, 0, 32);
    At(r.donuts, 0, 80, 460);
    Run(r.donuts, 1, 3, 176, 364, 32, 0);
    At(r.donuts, 4, 272, 396);
    At(r.donuts, 5, 336, 460);
    Run(b, 31, 32, 304, 236, 32, 0);  // first ledge, beside lift 119's top
    At(r.springs, 1, 304, 204);
    At(r.spikes, 12, 304, 76);        // steer right
    Run(b, 33, 34, 368, 108, 32, 0);  // second ledge
    Run(r.spikes, 13, 14, 368, 140, 32, 0);
    At(r.springs, 2, 400, 76);
    At(r.spikes, 15, 400, -52);  // steer left
    At(r.donuts, 6, 368, 76);
    Run(b, 35, 36, 304, -20, 32, 0);  // third ledge
    At(r.springs, 3, 304, -52);
    At(r.spikes, 16, 304, -180);  // steer right
    At(r.donuts, 7, 336, -52);
    Run(b, 37, 38, 368, -148, 32, 0);  // fourth ledge
    Run(r.spikes, 17, 18, 368, -116, 32, 0);
    At(r.springs, 4, 400, -180);
    At(r.spikes, 19, 400, -308);  // steer left
    At(r.donuts, 8, 368, -180);
    Run(b, 39, 42, 240, -276, 32, 0);  // the top walk, two deep, to the chimney's mouth
    Run(b, 43, 44, 304, -244, 32, 0);
    At(r.donuts, 9, 304, -308);
    Run(b, 45, 49, 16, -276, 32, 0);  // across the mouth: a donut ledge
    Run(b, 50, 51, 48, -244, 32, 0);
    Run(r.donuts, 10, 12, 48, -308, 32, 0);
    At(r.spikes, 20, 16, -308);
    At(r.spikes, 21, 16, -340);
    At(r.spikes, 22, 144, -308);
    Run(b, 52, 68, 144, -244, 0, 32);  // the chimney's walls, down to the cage around the goal
    Run(b, 69, 85, 240, -244, 0, 32);
    // Weave down between these, 128 apart: room to cross from wall to wall
    // between two, and 12 pixels to spare against the far wall.
    At(r.spikes, 23, 176, -180);
    At(r.donuts, 13, 208, -148);
    At(r.spikes, 24, 208, -52);
    At(r.donuts, 14, 176, -20);
    At(r.spikes, 25, 176, 76);
    At(r.donuts, 15, 208, 108);
    At(r.spikes, 26, 208, 204);
    At(b, 86, 208, 300);  // the cage's floor
    Run(b, 87, 90, 144, 332, 32, 0);
    At(b, 119, 368, 492);  // up the right side
    return r;
}

}  // namespace

StageEntry Stage9() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kCandyTiles};
    return {row, record};
}

}  // namespace pelo

// Stage 3: a tower climbed on springs. Each spring throws her four rows up
// beside the next ledge, zig-zagging left and right, and a spike hangs
// straight above every spring, so she steers off each throw. Side springs
// reach donuts in two alcoves and one floating in the corner; the ground
// spring brings her back up to the start after a fall.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 3",
        .number = 3,
        .start = {80, 100},
        .goal = Pos{304, -436},
        .marker0 = Pos{-48, -468},
        .marker1 = Pos{304, 300},
        .reach = Reach{63, 32, 480, 0},
        .blocks = 82,
        .spikes = 6,
        .springs = 8,
        .ivy = 0,
        .donuts = 3,
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromBottom, Ramp(0, 1), Const(0), Const(0)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 25, -48, -436, 0, 32);   // left wall
    Run(b, 26, 35, -16, 300, 32, 0);   // ground
    Run(b, 36, 51, 304, -212, 0, 32);  // right wall
    Run(b, 52, 55, 16, 140, 32, 0);    // the start ledge
    At(r.springs, 0, 112, 108);        // up to the ledge on the right
    At(r.spikes, 0, 112, 12);          // straight up is a spike, in sight from the start: steer right
    At(r.springs, 1, 16, 108);         // up to the alcove
    At(b, 56, -16, 12);                // the alcove...
    At(r.donuts, 0, -16, -20);         // ...and its donut
    Run(b, 57, 59, 176, 12, 32, 0);    // second ledge
    At(r.springs, 2, 240, -20);        // up to the left
    At(r.spikes, 1, 240, -148);        // steer left
    Run(b, 60, 64, 48, -116, 32, 0);   // third ledge, two deep
    Run(b, 65, 68, 80, -84, 32, 0);
    At(r.springs, 3, 48, -148);        // up to the right
    At(r.spikes, 2, 48, -276);         // steer right
    Run(b, 69, 72, 112, -244, 32, 0);  // fourth ledge, two deep
    Run(b, 73, 75, 144, -212, 32, 0);
    At(r.springs, 4, 176, -276);           // up to the goal's side
    At(r.spikes, 3, 176, -404);            // steer right
    At(r.springs, 5, 112, -276);           // up to the left: a donut ledge
    Run(b, 76, 77, 16, -372, 32, 0);       // the donut ledge...
    At(r.donuts, 1, 16, -404);             // ...and its donut
    Run(b, 78, 79, 240, -372, 32, 0);      // under the goal's ledge: one more jump
    At(b, 80, 272, -404);                  // the goal's ledge
    Run(r.spikes, 4, 5, 240, 268, 32, 0);  // ground spikes
    At(r.springs, 6, 176, 268);            // back up to the start ledge
    At(r.springs, 7, -16, 268);            // a bounce in the corner...
    At(r.donuts, 2, -16, 140);             // ...for a donut
    return r;
}

}  // namespace

StageEntry Stage3() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kIceTiles};
    return {row, record};
}

}  // namespace pelo

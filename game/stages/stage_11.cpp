// Stage 11: crate and drink together over the last wall. Take the drink
// beside the start, drop behind the crate and push it along the floor against
// wall W: standing on the crate, only a high jump reaches W's top. From there
// she drifts into the lift shaft, rides lift 117 down and steps under the lid
// to the goal. Above the start, two springs and the drink's jumps climb a
// tower of donuts. The crate rests on block 2, which its test meets before
// any other block under it, so it stays put whatever support the last stage left.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 11",
        .number = 11,
        .start = {176, 50},
        .goal = Pos{464, 492},
        .marker0 = Pos{-16, -500},
        .marker1 = Pos{496, 524},
        .reach = Reach{31, 224, 512, 215},
        .blocks = 101,
        .lifts = {117},
        .spikes = 34,
        .springs = 2,
        .ivy = 0,
        .donuts = 17,
        .drink = Pos{304, 140},
        .crate = Pos{272, 268},
        .parking = kLargeWorldParking,
        .background = {Orientation::RowsFromBottom, Const(10), Ramp(50, 1), Ramp(0, 1)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 3, 26, -16, -468, 0, 32);       // left wall
    Run(b, 27, 31, 112, 108, 32, 0);       // where she lands at the start
    Run(r.spikes, 0, 3, 112, 140, 32, 0);  // under it: mind the drink's high jumps
    Run(b, 32, 34, 272, 172, 32, 0);       // a step down to the drink...
    Run(b, 35, 39, 368, 44, 0, 32);        // ...walled on the right, so she drops behind the crate
    At(r.donuts, 0, 336, 140);
    At(b, 2, 272, 300);              // the crate's support
    Run(b, 40, 47, 16, 300, 32, 0);  // the crate's floor, two deep
    Run(b, 48, 51, 304, 300, 32, 0);
    Run(b, 52, 60, 112, 332, 32, 0);
    Run(r.donuts, 1, 2, 144, 268, 32, 0);
    Run(r.spikes, 4, 5, 304, 236, 32, 0);   // over the floor: no jumping while pushing
    Run(b, 61, 65, 432, 140, 0, 32);        // wall W: on the crate, the drink's jump reaches its top
    At(r.spikes, 6, 496, 108);              // beyond W's top: step off, don't jump
    Run(r.spikes, 7, 18, 528, 108, 0, 32);  // the far side of lift 117's shaft
    At(b, 66, 464, 428);                    // a lid over the goal: ride the lift down and step under it
    At(r.spikes, 19, 496, 492);             // the last block is spiked: land on the lift
    Run(b, 67, 71, 304, 524, 32, 0);        // the goal's room
    Run(r.spikes, 20, 24, 304, 492, 32, 0);
    At(r.donuts, 3, 400, 460);
    Run(b, 72, 87, 400, -468, 0, 32);  // the donut tower's right wall
    At(r.springs, 0, 112, 76);         // up the tower
    At(r.spikes, 25, 112, -84);        // steer right
    Run(b, 88, 90, 176, -20, 32, 0);   // first floor
    Run(r.donuts, 4, 5, 176, -52, 32, 0);
    At(r.springs, 1, 240, -52);
    At(r.spikes, 26, 240, -212);       // steer right
    Run(b, 91, 93, 304, -148, 32, 0);  // second floor: from here on, the drink's jumps
    Run(r.donuts, 6, 8, 304, -180, 32, 0);
    At(r.spikes, 27, 304, -308);
    Run(b, 94, 96, 176, -276, 32, 0);  // third floor
    Run(r.donuts, 9, 11, 176, -308, 32, 0);
    At(r.spikes, 28, 240, -436);
    Run(b, 97, 99, 304, -404, 32, 0);  // fourth floor
    Run(r.donuts, 12, 14, 304, -436, 32, 0);
    Run(r.donuts, 15, 16, 48, -436, 32, 0);  // across the top
    At(r.spikes, 29, 16, -180);              // on the left wall
    At(r.spikes, 30, 16, -244);
    At(r.spikes, 31, 16, -308);
    At(r.spikes, 32, 16, -372);
    At(r.spikes, 33, 16, -436);
    At(b, 117, 496, 377);  // carries her down beside the goal
    return r;
}

}  // namespace

StageEntry Stage11() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kBrickTiles};
    return {row, record};
}

}  // namespace pelo

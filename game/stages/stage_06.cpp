// Stage 6: the drink lifts her over the fence. The start floor runs left to a
// step with the drink floating over it. In the corridor below, a fence of
// three spikes stands before the goal's room: only the drink's high jump
// clears it. Donuts wait high over the spikes; a plain jump gets the rest.
#include "play/draw.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

StageSummary Row() {
    return {
        .name = "stage 6",
        .number = 6,
        .start = {240, 100},
        .facing = -1,
        .goal = Pos{48, 460},
        .marker0 = Pos{-496, -244},
        .marker1 = Pos{368, 656},
        .reach = Reach{511, 96, 256, 347},
        .blocks = 87,
        .spikes = 21,
        .springs = 0,
        .ivy = 0,
        .donuts = 8,
        .drink = Pos{-304, -20},
        .parking = kSmallWorldParking,
        .background = {Orientation::RowsFromTop, Const(0), Ramp(220, -1), Const(0)},
    };
}

StageRecord Layout(const StageSummary& row) {
    StageRecord r = RecordFromRow(row);
    auto& b = r.blocks;
    Run(b, 2, 18, -240, 140, 32, 0);  // the start floor, two deep
    Run(b, 19, 35, -240, 172, 32, 0);
    At(r.spikes, 0, 176, 108);  // hop these on the way left
    Run(r.spikes, 1, 2, 48, 108, 32, 0);
    Run(r.spikes, 3, 4, -80, 108, 32, 0);
    At(r.donuts, 0, 208, 108);
    At(r.donuts, 1, 48, 44);
    At(r.donuts, 2, -80, 44);
    Run(b, 36, 37, -304, 76, 32, 0);  // a step up to the drink
    At(r.donuts, 3, -272, 44);
    Run(r.spikes, 5, 8, -368, 172, 0, 32);  // fall straight down from the step
    Run(b, 38, 51, -432, 428, 32, 0);       // the lower corridor, two deep
    Run(b, 52, 64, -400, 460, 32, 0);
    Run(r.spikes, 9, 10, -400, 396, 32, 0);  // spike pairs to hop
    At(r.donuts, 4, -368, 332);
    Run(r.spikes, 11, 12, -208, 396, 32, 0);
    Run(r.spikes, 13, 15, -80, 332, 0, 32);  // the fence: three spikes tall, only the drink's jump clears it
    At(r.donuts, 5, -80, 236);               // over it
    Run(b, 65, 67, 16, 364, 32, 0);          // ledge E, over the goal's room
    At(r.spikes, 16, 80, 332);
    At(r.donuts, 6, 16, 300);
    Run(b, 68, 70, 16, 396, 0, 32);  // the wall under E that keeps the corridor from the goal's room
    Run(b, 71, 77, 80, 492, 32, 0);  // the goal's room
    At(r.donuts, 7, 112, 460);
    Run(r.spikes, 17, 20, 176, 460, 32, 0);
    Run(b, 78, 85, 304, 268, 0, 32);  // its right wall
    return r;
}

}  // namespace

StageEntry Stage6() {
    const StageSummary row = Row();
    StageRecord record = Layout(row);
    record.rules = {.tileRow = kBrickTiles};
    return {row, record};
}

}  // namespace pelo

#include "stages/catalogue.h"

namespace pelo {

// Stage 6: the drink lifts her over the wall. The start floor runs left to a
// step with the drink floating over it. In the corridor below only the
// drink's high jumps clear the spike pairs and the fence and reach ledge E,
// three rows up, from which she drops into the goal's room. Donuts wait over
// the spikes for the high jumps.
std::optional<StageRecord> Stage6() {
    StageRecord r = ParkedRecord("stage 6", 6, 500);
    r.background = {Orientation::RowsFromTop, Const(0), Ramp(220, -1), Const(0)};
    r.start = {240, 100};
    r.facing = -1;
    r.goal = {48, 460};
    r.drink = {-304, -20};

    auto& b = r.blocks;
    At(b, 0, -496, -244);                     // top-left marker
    At(b, 1, 368, 656);                       // bottom-right marker
    Run(b, 2, 18, -240, 140, 32, 0);          // the start floor, two deep
    Run(b, 19, 35, -240, 172, 32, 0);
    At(r.spikes, 0, 176, 108);                // hop these on the way left
    Run(r.spikes, 1, 2, 48, 108, 32, 0);
    Run(r.spikes, 3, 4, -80, 108, 32, 0);
    At(r.donuts, 0, 208, 108);
    At(r.donuts, 1, 48, 44);
    At(r.donuts, 2, -80, 44);
    Run(b, 36, 37, -304, 76, 32, 0);          // a step up to the drink
    At(r.donuts, 3, -272, 44);
    Run(r.spikes, 5, 7, -368, 204, 0, 32);    // fall straight down from the step
    Run(b, 38, 51, -432, 428, 32, 0);         // the lower corridor, two deep
    Run(b, 52, 64, -400, 460, 32, 0);
    Run(r.spikes, 8, 9, -368, 396, 32, 0);    // spike pairs: long high jumps
    Run(r.spikes, 10, 11, -240, 396, 32, 0);
    Run(r.spikes, 12, 13, -144, 396, 32, 0);
    At(r.donuts, 4, -240, 300);               // high over the spikes
    At(r.donuts, 5, -144, 332);
    Run(r.spikes, 14, 15, -48, 364, 0, 32);   // the fence before ledge E
    Run(b, 65, 67, 16, 332, 32, 0);           // ledge E: three rows up, only the drink's jump reaches it
    At(r.spikes, 16, 80, 300);
    At(r.donuts, 6, 16, 268);
    Run(b, 68, 71, 16, 364, 0, 32);           // the wall under E that keeps the corridor from the goal's room
    At(b, 108, 48, 492);                      // the goal's pedestal
    Run(b, 72, 78, 80, 492, 32, 0);           // the goal's room
    At(r.donuts, 7, 112, 460);
    Run(r.spikes, 17, 20, 176, 460, 32, 0);
    Run(b, 79, 85, 304, 300, 0, 32);          // its right wall
    return r;
}

}  // namespace pelo

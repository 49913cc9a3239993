#include "flow/frame_logic.h"

#include "play/steps.h"
#include "stages/scripts.h"

namespace pelo {

// One frame of logic. A failing statement (a 16-bit overflow) throws out of
// here and the caller skips the rest of the logic for this frame.
void RunFrameLogic(Game& g) {
    GameState& s = g.s;
    AdvanceFrameTick(g);                       // 1
    ChoosePose(g);                             // 2
    Walk(g);                                   // 3
    Jump(g);                                   // 4
    Fall(g);                                   // 5
    BlockPass(g);                              // 6
    WallPushOut(g);                            // 7
    Spikes(g);                                 // 8
    if (s.Dying == kTrue) DeathStep(g);        //   in any phase
    Springs(g);                                // 9
    Ivy(g);                                    // 10
    Donuts(g);                                 // 11
    Drink(g);                                  // 12
    CrateAgainstHero(g);                       // 13
    Lifts(g);                                  // 14
    GoalContact(g);                            // 15
    if (s.GoalReached == kTrue) ClearStep(g);  //   in any phase
    SecretInputs(g);                           // 16
    PendingStageSwitch(g);                     // 17
    SummonedSpike(g);                          // 18
    Warps(g);                                  // 19
    ScriptsAfterWarps(g);                      // 20
    RidingPicture(g);                          // 21
    LandingSound(g);
    PushingSound(g);
    FallOutGuard(g);  // 22
    ScriptsAfterFallOutGuard(g);
    ScriptsAtEndOfFrame(g);  // 23
}

}  // namespace pelo

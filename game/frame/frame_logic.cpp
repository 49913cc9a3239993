#include "frame/frame_logic.h"

#include "frame/secrets.h"
#include "frame/sequences.h"
#include "play/steps.h"
#include "stages/scripts.h"

namespace pelo {

// One frame of logic, step by step in the game's order; most steps act only
// while playing. A failing statement (a 16-bit overflow) throws out of here
// and the caller skips the rest of the logic for this frame.
void RunFrameLogic(Game& g) {
    GameState& s = g.s;
    AdvanceFrameTick(g);
    ChoosePose(g);
    Walk(g);
    Jump(g);
    Fall(g);
    BlockPass(g);
    WallPushOut(g);
    Spikes(g);
    if (s.Dying == kTrue) DeathStep(g);  // in any phase
    Springs(g);
    Ivy(g);
    Donuts(g);
    Drink(g);
    CrateAgainstHero(g);
    Lifts(g);
    GoalContact(g);
    if (s.GoalReached == kTrue) ClearStep(g);  // in any phase
    SecretInputs(g);
    PendingStageSwitch(g);
    SummonedSpike(g);
    Warps(g);
    ScriptsAfterWarps(g);
    RidingPicture(g);
    LandingSound(g);
    PushingSound(g);
    FallOutGuard(g);
    ScriptsAfterFallOutGuard(g);
    ScriptsAtEndOfFrame(g);
}

}  // namespace pelo

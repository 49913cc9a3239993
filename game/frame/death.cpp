// The death sequence: 72 frames of the hit picture, a hop and a fall out of
// the play area, then a restart of the stage or, with no life left, the title.
#include "core/effects.h"
#include "core/tuning.h"
#include "frame/sequences.h"
#include "stages/setup.h"

namespace pelo {

namespace {

// HeroY change per frame of the sequence: hang, rise 112 and 40, drop out.
int DeathMotion(int t) {
    if (t >= 7 && t <= 13) return -16;
    if (t >= 14 && t <= 18) return -8;
    if (t >= 19 && t <= 22) return 12;
    if (t >= 23 && t <= 45) return 17;
    return 0;
}

}  // namespace

void DeathStep(Game& g) {
    GameState& s = g.s;
    s.Ride116 = 3;
    s.Stage13Trigger = kFalse;
    s.SpikeSummoned = kFalse;
    s.PlayPhase = kDyingPhase;
    s.SpringLaunch = s.InJump = kFalse;
    s.ScrollUpOk = s.ScrollDownOk = kFalse;

    s.SequenceTicks += 1;
    const int t = s.SequenceTicks;
    s.Pose = 8;
    if (t == 1) PlayEffect(g, kDeathSound);
    s.HeroY += DeathMotion(t);

    if (t == kDeathFrames) {
        // A key held through the death must be pressed again.
        ReleaseInputs(s);
        s.Lives -= 1;
        if (s.Lives >= 0) SetUpStage(g, g.Stages().AfterDeath(s.StageNo));
        // Game over: the title set-up gives three lives in this same step, so
        // the panel never shows -1.
        if (s.Lives < 0) SetUpStage(g, g.Stages().Title());
    }
}

}  // namespace pelo

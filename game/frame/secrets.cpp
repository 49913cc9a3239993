// The secret inputs of a stage (stage 1's) and the stage switch that the
// stage select dialog asks for.
#include "frame/secrets.h"

#include "core/effects.h"
#include "stages/setup.h"

namespace pelo {

// Both inputs go by the rules of the number in play only, so they work in any
// phase and in a bonus stage played under the stage's number.
void SecretInputs(Game& g) {
    GameState& s = g.s;
    const StageRules& rules = g.Rules();
    if (rules.tenLivesBlock == s.FloorIndex && s.BonusLivesTaken == kFalse && s.DownHeld == kTrue &&
        s.JumpHeld == kTrue) {
        s.Lives += 10;
        s.BonusLivesTaken = kTrue;  // once per game: only the start command clears it
        PlayEffect(g, kLifeSound);
    }
    if (rules.stageSelectBlock == s.FloorIndex && s.DonutCount == 0 && s.UpHeld == kTrue && s.JumpHeld == kTrue) {
        s.PlayPhase = kStageSelect;
        s.UpHeld = kFalse;
        s.JumpHeld = kFalse;
    }
    if (s.PlayPhase == kStageSelect) {
        s.SoundLock = kFalse;
        g.dialogs->ShowStageSelect();  // every frame: a dialog closed by its box comes back
    }
}

// The dialog only records the choice; the stage is set up here, between the
// old stage's contact steps and the new stage's scripts.
void PendingStageSwitch(Game& g) {
    GameState& s = g.s;
    if (s.PendingStage == kNoPendingStage) return;
    SetUpStage(g, StageOrTitle(g.Stages(), s.PendingStage));
    s.PendingStage = kNoPendingStage;
    s.InJump = kFalse;
    s.SpringLaunch = kFalse;
}

}  // namespace pelo

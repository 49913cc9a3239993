// The two secret inputs of stage 1 and the stage switch that the stage select
// dialog asks for.
#include "frame/secrets.h"

#include "core/effects.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {

namespace {
constexpr int kTenLivesBlock = 53;  // of the stage-1 layout
constexpr int kSelectBlock = 1;     // the bottom-right corner marker of stage 1
}  // namespace

// Both inputs test the stage number only, so they work in any phase and in a
// bonus stage played under number 1.
void SecretInputs(Game& g) {
    GameState& s = g.s;
    if (s.StageNo == 1 && s.FloorIndex == kTenLivesBlock && s.BonusLivesTaken == kFalse && s.DownHeld == kTrue &&
        s.JumpHeld == kTrue) {
        s.Lives += 10;
        s.BonusLivesTaken = kTrue;  // once per game: only the start command clears it
        PlayEffect(g, kLifeSound);
    }
    if (s.StageNo == 1 && s.DonutCount == 0 && s.FloorIndex == kSelectBlock && s.UpHeld == kTrue &&
        s.JumpHeld == kTrue) {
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
    SetUpStage(g, StageByNumber(s.PendingStage));
    s.PendingStage = kNoPendingStage;
    s.InJump = kFalse;
    s.SpringLaunch = kFalse;
}

}  // namespace pelo

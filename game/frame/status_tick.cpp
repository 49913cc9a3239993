#include "frame/status_tick.h"

#include <string>

#include "core/effects.h"
#include "core/tuning.h"

namespace pelo {
namespace {

// The ending's timer, held at 20000 so the ending can stay up for ever.
void CountEndingTicks(GameState& s) {
    if (s.StageNo == kEndingStage) {
        if (s.EndingTicks < kEndingTicksHeld) s.EndingTicks += 1;
    } else {
        s.EndingTicks = 0;
    }
}

// The wait dialog stays in front while it is asked for, and no game starts under it.
void KeepWaitDialogUp(Game& g) {
    if (g.s.WaitDialogRequested == kTrue) {
        g.panel->EnableCommand(Command::Start, false);
        g.dialogs->ShowWaitDialog();
    } else {
        g.panel->EnableCommand(Command::Start, true);
    }
}

// The wait and the restart are offered on the title only.
void OfferTitleCommands(Game& g) {
    g.panel->EnableCommand(Command::WaitSetting, g.s.StageNo == kTitleStage);
    g.panel->EnableCommand(Command::Restart, g.s.StageNo == kTitleStage);
}

void ShowStageLabel(Game& g) {
    const GameState& s = g.s;
    if (s.BonusDraw >= kFirstBonusDraw)
        g.panel->ShowLabel(PanelLabel::Stage, "?");
    else if (s.StageNo == kEndingStage)
        g.panel->ShowLabel(PanelLabel::Stage, " E");
    else
        g.panel->ShowLabel(PanelLabel::Stage, std::to_string(s.StageNo));
}

// The walking picture: 0, 1, 2 while walking, 3 standing.
void StepWalkingPicture(GameState& s) {
    if (s.RightHeld == kTrue || s.LeftHeld == kTrue) {
        s.WalkFrame += 1;
        if (s.WalkFrame > 2) s.WalkFrame = 0;
    } else if (s.RightHeld == kFalse && s.LeftHeld == kFalse) {
        s.WalkFrame = 3;
    }
}

// The climbing picture flips every third tick up, every second tick down.
void StepClimbingPicture(GameState& s) {
    if (s.UpHeld == kTrue) {
        s.ClimbTicks += 1;
        if (s.ClimbTicks % 3 == 0) s.ClimbFlip = -s.ClimbFlip;
    }
    if (s.DownHeld == kTrue) {
        s.ClimbTicks += 1;
        if (s.ClimbTicks % 2 == 0) s.ClimbFlip = -s.ClimbFlip;
    }
    if (s.ClimbTicks > kClimbTicksTop) s.ClimbTicks = 1;
}

// The title's demo takes a new mode every 21 ticks, from the game's one generator.
void ChangeTitlePose(Game& g) {
    GameState& s = g.s;
    if (s.StageNo != kTitleStage) return;
    g.panel->EnableCommand(Command::Pause, false);
    s.TitleTicks += 1;
    if (s.TitleTicks > kTitlePoseTicks) {
        s.TitlePose = static_cast<int>(static_cast<double>(kTitlePoses) * static_cast<double>(Rnd(g))) + 1;
        s.TitleTicks = 0;
    }
}

// The three-step blink of the warps and the bonus stages' tiles.
void Blink(GameState& s) {
    s.AnimPhase += 1;
    if (s.AnimPhase > kAnimPhases) s.AnimPhase = 1;
}

// A summoned spike warns on every third tick of play.
void SoundSummonWarning(Game& g) {
    const GameState& s = g.s;
    if (s.SpikeSummoned == kTrue && s.AnimPhase == 1 && Playing(s)) PlayEffect(g, kSummonWarning);
}

}  // namespace

void StatusTick(Game& g) {
    GameState& s = g.s;
    // Each step stands alone: a value that would not fit skips that step only.
    Guarded([&] { CountEndingTicks(s); });
    Guarded([&] { KeepWaitDialogUp(g); });
    Guarded([&] { OfferTitleCommands(g); });
    Guarded([&] { ShowStageLabel(g); });
    Guarded([&] { StepWalkingPicture(s); });
    Guarded([&] { StepClimbingPicture(s); });
    Guarded([&] { ChangeTitlePose(g); });
    Guarded([&] { Blink(s); });
    Guarded([&] { g.panel->RedrawIcons(); });
    Guarded([&] { SoundSummonWarning(g); });
    Guarded([&] { TickSoundLock(s); });  // the lock ends on the fourth tick after it was set
}

}  // namespace pelo

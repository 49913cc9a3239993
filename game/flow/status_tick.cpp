#include "flow/status_tick.h"

#include <string>

#include "core/effects.h"

namespace pelo {

void StatusTick(Game& g) {
    GameState& s = g.s;
    Panel& panel = *g.panel;
    // Each step stands alone: a value that would not fit skips that step only.

    // 1. Ending timer, held at 20000 so the ending can stay up for ever.
    Guarded([&] {
        if (s.StageNo == kEndingStage) {
            if (s.EndingTicks < 20000) s.EndingTicks += 1;
        } else {
            s.EndingTicks = 0;
        }
    });
    // 2. Keep the wait dialog in front while it is asked for.
    Guarded([&] {
        if (s.WaitDialogRequested == kTrue) {
            panel.EnableCommand(Command::Start, false);
            g.dialogs->ShowWaitDialog();
        } else {
            panel.EnableCommand(Command::Start, true);
        }
    });
    // 3. Wait and restart only on the title.
    Guarded([&] {
        panel.EnableCommand(Command::WaitSetting, s.StageNo == kTitleStage);
        panel.EnableCommand(Command::Restart, s.StageNo == kTitleStage);
    });
    // 4. Stage label.
    Guarded([&] {
        if (s.BonusDraw >= kFirstBonusDraw)
            panel.ShowLabel(PanelLabel::Stage, "?");
        else if (s.StageNo == kEndingStage)
            panel.ShowLabel(PanelLabel::Stage, " E");
        else
            panel.ShowLabel(PanelLabel::Stage, std::to_string(s.StageNo));
    });
    // 5. Walking picture: 0, 1, 2 while walking, 3 standing.
    Guarded([&] {
        if (s.RightHeld == kTrue || s.LeftHeld == kTrue) {
            s.WalkFrame += 1;
            if (s.WalkFrame > 2) s.WalkFrame = 0;
        } else if (s.RightHeld == kFalse && s.LeftHeld == kFalse) {
            s.WalkFrame = 3;
        }
    });
    // 6. Climbing picture: flips every third tick up, every second tick down.
    Guarded([&] {
        if (s.UpHeld == kTrue) {
            s.ClimbTicks += 1;
            if (s.ClimbTicks % 3 == 0) s.ClimbFlip = -s.ClimbFlip;
        }
        if (s.DownHeld == kTrue) {
            s.ClimbTicks += 1;
            if (s.ClimbTicks % 2 == 0) s.ClimbFlip = -s.ClimbFlip;
        }
        if (s.ClimbTicks > 10) s.ClimbTicks = 1;
    });
    // 7. Title: a new demo mode every 21 ticks, from the game's one generator.
    Guarded([&] {
        if (s.StageNo == kTitleStage) {
            panel.EnableCommand(Command::Pause, false);
            s.TitleTicks += 1;
            if (s.TitleTicks > 20) {
                s.TitlePose = static_cast<int>(7.0 * static_cast<double>(Rnd(g))) + 1;
                s.TitleTicks = 0;
            }
        }
    });
    // 8. Three-step blink.
    Guarded([&] {
        s.AnimPhase += 1;
        if (s.AnimPhase > 3) s.AnimPhase = 1;
    });
    // 9. Panel icons.
    Guarded([&] { panel.RedrawIcons(); });
    // 10. Summon warning on every third tick of play.
    Guarded([&] {
        if (s.SpikeSummoned == kTrue && s.AnimPhase == 1 && s.PlayPhase == kPlaying) PlayEffect(g, kSummonWarning);
    });
    // 11. The sound lock ends on the fourth tick after it was set.
    Guarded([&] { TickSoundLock(s); });
}

}  // namespace pelo

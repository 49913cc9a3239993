/*
 * Carries out the menu commands by changing the game record and telling the panel, the music and
 * the dialogs to match. PlayPhase is the state they share: pause, panic, quit and the stage select
 * write it, and pause also reads it to choose between stopping and resuming.
 */
#include "commands/commands.h"

#include "core/effects.h"
#include "music/music.h"
#include "settings/settings.h"
#include "stages/setup.h"

namespace pelo {

void StartCommand(Game& g) {
    GameState& s = g.s;
    Panel& panel = *g.panel;
    s.BonusLivesTaken = kFalse;
    s.SpringLaunch = kFalse;
    s.InJump = kFalse;
    panel.EnableCommand(Command::Pause, true);
    SetUpStage(g, g.Stages().Title());
    SetUpStage(g, StageOrTitle(g.Stages(), 1));
    MusicAtStart(g);
    panel.RenameCommand(Command::Pause, kPauseCaption);
}

// In a phase other than kPlaying or kPaused, such as the title or a death, neither branch runs and
// only the focus moves.
void PauseCommand(Game& g) {
    GameState& s = g.s;
    Panel& panel = *g.panel;
    if (s.PlayPhase == kPlaying) {
        s.PlayPhase = kPaused;
        MusicAtPause(g);
        panel.RenameCommand(Command::Pause, kResumeCaption);
    } else if (s.PlayPhase == kPaused) {
        s.PlayPhase = kPlaying;
        panel.RenameCommand(Command::Pause, kPauseCaption);
        MusicAtResume(g);
        panel.FocusPlayArea();
        SetSoundLock(s);
    }
    panel.FocusPlayArea();
}

void BackToTitleCommand(Game& g) { SetUpStage(g, g.Stages().Title()); }

void SummonCommand(Game& g) {
    if (g.s.SpikeSummoned == kFalse) g.s.SpikeSummoned = kTrue;
}

void PanicCommand(Game& g) {
    GameState& s = g.s;
    Panel& panel = *g.panel;
    panel.FocusPlayArea();
    MusicAtPanic(g);
    // Set whatever the phase was; the resume caption must go with it, because the next
    // PauseCommand takes the kPaused branch.
    s.PlayPhase = kPaused;
    panel.RenameCommand(Command::Pause, kResumeCaption);
    panel.Minimise();
}

std::string JoySwitchCommand(Game& g) {
    GameState& s = g.s;
    // The held flags stay as they are: a direction held now stays held until
    // the other device releases it.
    if (JoystickSelected(s)) {
        s.InputMode = kKeyboardMode;
        g.panel->CheckCommand(Command::Joystick, false);
    } else {
        s.InputMode = kJoystickMode;
        g.panel->CheckCommand(Command::Joystick, true);
    }
    // The line is built from the wait as well as the new mode, since one line holds both settings.
    return JoySwitchSettingsLine(s.WaitMs, s.InputMode);
}

void QuitCommand(Game& g) { g.s.PlayPhase = kQuitting; }

void UnloadCommand(Game& g) { MusicAtUnload(g); }

void RestartCommand(Game& g) { MusicAtRestart(g); }

void WaitMenuCommand(Game& g) {
    g.dialogs->ShowWaitDialog();
    g.s.WaitDialogRequested = kTrue;
}

void WaitDialogClosed(Game& g) { g.s.WaitDialogRequested = kFalse; }

void CommitWait(Game& g, int32_t wait) { g.s.WaitMs = wait; }

void StageSelectGo(Game& g, std::optional<int> stage) {
    // A refusal keeps the old PendingStage, and play goes on either way. The store is
    // range-checked: 40000 would throw Overflow before the phase changes.
    if (stage) g.s.PendingStage = *stage;
    g.s.PlayPhase = kPlaying;
}

}  // namespace pelo

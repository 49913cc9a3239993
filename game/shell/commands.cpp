/*
 * Carries out the menu commands and the Panic button by changing the game state and telling the
 * host about music, captions and focus.
 */
#include "shell/commands.h"

#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {

void StartCommand(Game& g) {
    GameState& s = g.s;
    Host& h = g.H();
    s.BonusLivesTaken = kFalse;
    s.SpringLaunch = kFalse;
    s.InJump = kFalse;
    h.EnableCommand(Command::Pause_Menu, true);
    // The title record is set up first, and stage 1 then goes on top of what that leaves.
    SetUpStage(g, TitleRecord());
    SetUpStage(g, StageByNumber(1));
    h.KBGMPlay(s.MusicHandle, 1);
    h.SetCommandCaption(Command::Pause_Menu, kPauseCaption);
}

void PauseCommand(Game& g) {
    GameState& s = g.s;
    Host& h = g.H();
    // In any other phase only the focus moves.
    if (s.PlayPhase == kPlaying) {
        s.PlayPhase = kPaused;
        h.KBGMPause();
        h.SetCommandCaption(Command::Pause_Menu, kResumeCaption);
    } else if (s.PlayPhase == kPaused) {
        s.PlayPhase = kPlaying;
        h.SetCommandCaption(Command::Pause_Menu, kPauseCaption);
        h.KBGMResume(s.MusicHandle);
        h.FocusPlayArea();
        s.SoundLock = kTrue;
    }
    h.FocusPlayArea();
}

void BackToTitleCommand(Game& g) { SetUpStage(g, TitleRecord()); }

void SummonCommand(Game& g) {
    if (g.s.SpikeSummoned == kFalse) g.s.SpikeSummoned = kTrue;
}

void PanicCommand(Game& g) {
    GameState& s = g.s;
    Host& h = g.H();
    h.FocusPlayArea();
    // Tested before the phase is overwritten, so music is paused only if play was running. A
    // second Panic stays paused; PauseCommand resumes.
    if (s.PlayPhase == kPlaying) h.KBGMPause();
    s.PlayPhase = kPaused;
    h.SetCommandCaption(Command::Pause_Menu, kResumeCaption);
    h.Minimise();
}

}  // namespace pelo

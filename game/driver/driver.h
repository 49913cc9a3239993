#pragma once
// The one loop around the game: frames, the status ticks that fall between
// them, the caption's refresh, the menu commands, the dialogs' answers and
// the keys, each handed to the game, and recorded, here and nowhere else. The
// window runs it on its timers and widgets, the headless session on
// simulated time; a run recorded in the one replays through the same code in
// the other.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "driver/menu.h"
#include "driver/pacing.h"
#include "driver/run_log.h"

namespace pelo {

// Where the driver runs: its clock and what shows the game.
class Place {
public:
    virtual ~Place() = default;
    virtual uint32_t Now() = 0;           // the clock, in milliseconds
    virtual bool Seen() { return true; }  // false: frames run unseen (the window is minimised)
    virtual void ShowFrame(const Game& /*g*/, bool /*seen*/) {}
    virtual void ShowCaption(const std::string& /*text*/) {}
    // A message box, read before this returns.
    virtual void ShowMessage(const std::string& /*text*/) {}
    // The wait dialog is still there (a message box may outlive it).
    virtual bool WaitDialogOpen() { return true; }
    virtual void DismissStageSelect() {}
    // Each closes its dialog once its button was answered; the wait dialog's
    // closing is told to the driver (WaitDialogClosed).
    virtual void DismissWaitDialog() {}
    // The restart command's new copy of the program: false when it did not start.
    virtual bool StartNewCopy() { return false; }
    // The run ends here: a quit, or a restart whose new copy started.
    virtual void Leave() {}
};

// A frame's pictures: drawn (unseen, when the place shows nothing), or none at
// all, for a search that needs the state alone.
enum class Pictures { AsSeen, None };

// What became of the wait dialog's OK.
enum class WaitAnswer { Accepted, Refused, NotSaved, Gone };

class Driver final : private Clock, private JoystickPort {
public:
    // Connect the outside to the game first: the driver stands between the
    // game and its clock and joystick, to record what they read.
    Driver(Game& g, Place& place, RunLog* log = nullptr);
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Prepares the game before the first frame, and records where it started.
    void StartUp();

    // ---- what the player does ----
    void Key(int code, bool down);
    // Runs the command whether or not the window shows it enabled.
    void Choose(Menu menu);
    // The stage select's Go with its entry as typed.
    void AnswerStageSelect(const std::string& entry);
    // The wait dialog's OK with its entry as typed.
    WaitAnswer AnswerWaitDialog(const std::string& entry);
    // The wait dialog went away, by its OK or by its close box.
    void WaitDialogClosed();

    // ---- the loop's steps ----
    // One frame, shown; gives how many of its statements an overflow abandoned.
    int Frame(Pictures pictures = Pictures::AsSeen);
    // One tick of the status timer.
    void StatusTick();
    // A new caption once more than a second has gone by since the last.
    void CaptionPass();
    long Frames() const { return frames_; }

    // ---- the loop on a clock: frames a wait apart, the status ticks beside them ----
    void StartTicking();
    void StopTicking() { ticking_ = false; }
    // The frame timer woke: serves what is due and runs the frame once its
    // wait is over. Gives the milliseconds until it should wake again.
    uint32_t FrameTimerWoke();
    // The status timer rang: a tick no frame served, with its caption pass.
    void StatusTimerRang();
    // When the status timer rings next, by the clock.
    uint32_t TickTimerAt() const { return tickRingAt_; }
    // FrameTimerWoke in two halves, for a clock that is simulated: the end of
    // the wait at `now` (a tick that fell due, the wait's last caption pass) ...
    void WaitOver(uint32_t now);
    // ... and the frame at `now` with a tick nearly due and the wait's first pass.
    int FrameAt(uint32_t now, Pictures pictures = Pictures::AsSeen);

    // Where the loop stands between frames, for a search to come back to.
    struct Pace {
        long frames = 0;
        bool ticking = false;
        uint32_t tickDue = 0;
        uint32_t tickRingAt = 0;
    };
    Pace SavePace() const { return {frames_, ticking_, beat_.Due(), tickRingAt_}; }
    void RestorePace(const Pace& pace);

private:
    uint32_t Now() override;     // the game's clock: the place's, each reading recorded
    JoyReading Read() override;  // the game's joystick, each reading recorded
    void ServeTick();            // a status tick with its caption pass, and the beat on
    void ArmTickTimer(uint32_t now);

    Game& g_;
    Place& place_;
    RunLog* log_;
    Clock* clock_;  // what the game read before the driver stood between
    JoystickPort* stick_;
    long frames_ = 0;
    bool ticking_ = false;
    TickBeat beat_;
    uint32_t tickRingAt_ = 0;
};

}  // namespace pelo

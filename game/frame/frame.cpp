/*
 * Sets the game up and runs single frames as chains of guarded steps, where an overflow ends its
 * own step and the following ones still run. The three frame entry points share one body and
 * differ in whether they pass sheets and whether pixels are wanted. Input is taken before the
 * logic, and scrolling and drawing follow it, so a picture shows the state its own frame produced.
 */
#include "frame/frame.h"

#include "frame/frame_logic.h"
#include "input/input.h"
#include "music/music.h"
#include "play/draw.h"
#include "play/scroll.h"
#include "stages/setup.h"

namespace pelo {

void StartUp(Game& g) {
    GameState& s = g.s;
    // Every statement goes on after a failure of the one before.
    Guarded([&] {
        s.FpsFrames = 0;
        s.FpsStart = static_cast<int32_t>(g.clock->Now());
    });
    Guarded([&] { g.settings->Load(s); });
    Guarded([&] {
        for (int i = 0; i <= 16; ++i) s.Stage16SpikeStep[i] = -4;
    });
    Guarded([&] {
        s.SoundLockTicks = 1;
        s.SoundLock = kFalse;
    });
    Guarded([&] { g.sound->LoadEffects(); });
    Guarded([&] { g.panel->EnableCommand(Command::Pause, false); });
    Guarded([&] { s.BonusDraw = 1; });
    // Must precede the gradient, which is painted to this width.
    Guarded([&] { s.BackgroundWidth = g.background.width; });
    Guarded([&] { PaintGradient(BackgroundToChange(g), g.Stages().Title().background, s.BackgroundWidth); });
    Guarded([&] { SetUpStage(g, g.Stages().Title()); });
    Guarded([&] { s.PendingStage = kNoPendingStage; });
    // Follows the title's set-up, which stops the music itself.
    Guarded([&] { MusicAtStartUp(g); });
    Guarded([&] { g.panel->CheckCommand(Command::Joystick, JoystickSelected(s)); });
}

namespace {

enum class Pixels { Drawn, Skipped };

// Returns the number of steps cut short, 0 for a frame that ran whole.
int FrameSteps(Game& g, const Sheets* sheets, Pixels pixels = Pixels::Drawn) {
    GameState& s = g.s;
    int abandoned = 0;
    auto step = [&](auto&& statement) {
        if (!Guarded(statement)) ++abandoned;
    };
    step([&] {
        if (JoystickActive(s)) PollJoystick(s, g.joystick->Read());
    });
    step([&] {
        s.FrameWait = s.WaitMs;
        s.FrameStart = static_cast<int32_t>(g.clock->Now());
        s.FpsFrames = s.FpsFrames + 1;
    });
    const bool drawn = sheets && pixels == Pixels::Drawn;
    // The background as it is now goes under this frame's picture; the copy
    // is made when the picture is (BackgroundToChange makes it sooner).
    if (drawn) g.backgroundCopyPending = true;
    // The whole logic is one step: an overflow anywhere in it skips its remainder and adds one to
    // the count.
    step([&] { RunFrameLogic(g); });
    step([&] { ScrollStep(g); });
    if (drawn) {
        DrawList& ops = g.drawing;
        // The list lives in the game between frames, so last frame's operations must go first. If
        // drawing is cut short, RenderFrame still gets what was listed so far.
        ops.clear();
        step([&] { DrawFrameOnto(g, *sheets, {nullptr, 0, 0, kFarRight, &ops}); });
        RenderFrame(g, ops);
    } else if (sheets) {
        step([&] { DrawFrameOnto(g, *sheets, {nullptr}); });
    }
    // Counted after drawing, so the picture sees the old value. A spike still summoned after this
    // frame's logic is counted in this same frame.
    step([&] {
        if (s.SpikeSummoned == kTrue) s.SummonTicks += 1;
    });
    return abandoned;
}

}  // namespace

int RunFrame(Game& g, const Sheets& sheets) { return FrameSteps(g, &sheets); }

int RunFrameWithoutPictures(Game& g) { return FrameSteps(g, nullptr); }

int RunFrameUnseen(Game& g, const Sheets& sheets) { return FrameSteps(g, &sheets, Pixels::Skipped); }

}  // namespace pelo

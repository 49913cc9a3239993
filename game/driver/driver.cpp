/*
 * Passes the events of a run (keys, menu choices, dialog answers, frames, status ticks) to the
 * game's functions and reports them to the run log, if there is one. While it exists it stands in
 * as the game's clock and joystick, so what the game reads is logged too. On a clock,
 * FrameTimerWoke runs WaitOver and then FrameAt, while StatusTimerRang serves ticks between
 * frames; both routes reach ServeTick, which moves beat_ on and arms the next ring.
 */
#include "driver/driver.h"

#include "commands/commands.h"
#include "frame/frame.h"
#include "frame/status_tick.h"
#include "input/input.h"
#include "music/music.h"
#include "play/sheets.h"
#include "settings/entries.h"
#include "settings/settings.h"

namespace pelo {

Driver::Driver(Game& g, Place& place, RunLog* log)
    : g_(g), place_(place), log_(log), clock_(g.clock), stick_(g.joystick) {
    g_.clock = this;
    g_.joystick = this;
}

Driver::~Driver() {
    // Puts back what the constructor replaced, so the game must outlive the driver.
    g_.clock = clock_;
    g_.joystick = stick_;
}

uint32_t Driver::Now() {
    // The time comes from the place; clock_ is kept just to be put back.
    const uint32_t now = place_.Now();
    if (log_) log_->Reading(now);
    return now;
}

JoyReading Driver::Read() {
    const JoyReading reading = stick_->Read();
    if (log_) log_->Stick(reading);
    return reading;
}

void Driver::StartUp() {
    // Taken first, so the log gets the generator's state from before start-up beside the game
    // state after it.
    const uint32_t seed = g_.s.RandomState;
    pelo::StartUp(g_);
    if (log_) log_->Started(seed, g_.s);
}

// ---- what the player does ----

void Driver::Key(int code, bool down) {
    auto deliver = [&] { Guarded([&] { down ? KeyDown(g_.s, code) : KeyUp(g_.s, code); }); };
    if (!log_) return deliver();
    // The whole state is copied so that the log can be told whether the key changed anything;
    // without a log the copy is spared.
    const GameState before = g_.s;
    deliver();
    log_->Key(code, down, !(before == g_.s));
}

void Driver::Choose(Menu menu) {
    bool newCopy = false;
    Guarded([&] {
        switch (menu) {
            case Menu::Start: StartCommand(g_); break;
            case Menu::Pause: PauseCommand(g_); break;
            case Menu::Title: BackToTitleCommand(g_); break;
            case Menu::Summon: SummonCommand(g_); break;
            case Menu::Panic: PanicCommand(g_); break;
            // A line the settings file did not take is not the player's concern.
            case Menu::Joystick: g_.settings->Save(JoySwitchCommand(g_)); break;
            case Menu::Quit: QuitCommand(g_); break;
            case Menu::WaitSetting: WaitMenuCommand(g_); break;
            case Menu::Restart:
                RestartCommand(g_);
                newCopy = place_.StartNewCopy();
                // With no new copy the game plays on, its music taken back.
                if (!newCopy) MusicAtStartUp(g_);
                break;
        }
    });
    // A restart whose new copy started ends this run instead.
    if (log_ && !newCopy) log_->Choose(menu);
    // Comes after the log entry, so a quit is recorded before the run ends.
    if (newCopy || menu == Menu::Quit) place_.Leave();
}

void Driver::AnswerStageSelect(const std::string& entry) {
    const std::optional<int> stage = AcceptStageEntry(entry, g_.Stages());
    if (!stage) place_.ShowMessage(kNoSuchStageMessage);
    // Runs for a refused entry too, then with no stage in hand, and the dialog is dismissed either
    // way.
    Guarded([&] { StageSelectGo(g_, stage); });
    if (log_) log_->StageEntry(entry, stage);
    place_.DismissStageSelect();
}

WaitAnswer Driver::AnswerWaitDialog(const std::string& entry) {
    const WaitEntryCheck check = CheckWaitEntry(entry);
    if (check.emptyMessage) {
        place_.ShowMessage(kWaitEmptyMessage);
        if (!place_.WaitDialogOpen()) return WaitAnswer::Gone;
    }
    if (!check.wait) {
        place_.ShowMessage(kWaitRangeMessage);
        if (!place_.WaitDialogOpen()) return WaitAnswer::Gone;
        if (log_) log_->WaitEntry(entry);
        return WaitAnswer::Refused;  // the dialog stays
    }
    if (!g_.settings->Save(WaitDialogSettingsLine(check.entry, g_.s.InputMode))) {
        place_.ShowMessage(kSettingsNotSavedMessage);  // the wait stays as it was, and so does the dialog
        return WaitAnswer::NotSaved;
    }
    Guarded([&] { CommitWait(g_, *check.wait); });
    // The entry is logged as typed, and before the dismissal, so that the closing it brings about
    // is recorded after it.
    if (log_) log_->WaitEntry(entry);
    place_.DismissWaitDialog();
    return WaitAnswer::Accepted;
}

void Driver::WaitDialogClosed() {
    Guarded([&] { pelo::WaitDialogClosed(g_); });
    if (log_) log_->WaitDialogClosed();
}

// ---- the loop's steps ----

int Driver::Frame(Pictures pictures) {
    // With Pictures::None the place is neither asked nor shown anything; an unseen frame still
    // reaches ShowFrame, with seen false.
    const bool seen = pictures == Pictures::AsSeen && place_.Seen();
    const int abandoned = pictures == Pictures::None ? RunFrameWithoutPictures(g_)
                          : seen                     ? RunFrame(g_, GameSheets())
                                                     : RunFrameUnseen(g_, GameSheets());
    ++frames_;
    if (log_) log_->Frame();
    if (pictures == Pictures::AsSeen) place_.ShowFrame(g_, seen);
    return abandoned;
}

void Driver::StatusTick() {
    Guarded([&] { pelo::StatusTick(g_); });
    if (log_) log_->Tick();
}

void Driver::CaptionPass() {
    // Read straight from the place, since Now() would log a reading on every pass; this one is
    // logged only when it brings a new caption.
    const uint32_t now = place_.Now();
    const auto caption = RefreshFps(g_.s, now);
    if (!caption) return;
    if (log_) {
        log_->Reading(now);
        log_->CaptionRefreshed();
    }
    place_.ShowCaption(*caption);
}

// ---- the loop on a clock ----

void Driver::StartTicking() {
    ticking_ = true;
    const uint32_t now = place_.Now();
    beat_.Start(now);
    ArmTickTimer(now);
}

void Driver::ArmTickTimer(uint32_t now) {
    tickRingAt_ = now + beat_.TimerDelay(now, static_cast<uint32_t>(g_.s.WaitMs));
}

void Driver::ServeTick() {
    StatusTick();
    CaptionPass();  // also while a long wait holds the next frame back
    if (!ticking_) return;
    // Read afresh, as the tick and its caption pass took time. Served comes before the arming, so
    // the delay is worked out from the beat as moved on.
    const uint32_t now = place_.Now();
    beat_.Served(now);
    ArmTickTimer(now);
}

void Driver::StatusTimerRang() { ServeTick(); }

void Driver::WaitOver(uint32_t now) {
    if (ticking_ && beat_.ServedAtFrame(now, static_cast<uint32_t>(g_.s.WaitMs)) == TickBeat::AtFrame::Before)
        ServeTick();
    CaptionPass();
}

int Driver::FrameAt(uint32_t now, Pictures pictures) {
    // A tick that falls due within the slack shares the frame's wake-up, after it.
    const bool tickAfter =
        ticking_ && beat_.ServedAtFrame(now, static_cast<uint32_t>(g_.s.WaitMs)) == TickBeat::AtFrame::After;
    // The place of the tick was settled before this call, so neither the frame's length nor a
    // change of WaitMs during it alters the choice.
    const int abandoned = Frame(pictures);
    if (tickAfter) ServeTick();
    CaptionPass();
    return abandoned;
}

uint32_t Driver::FrameTimerWoke() {
    const uint32_t now = place_.Now();
    if (const uint32_t left = RemainingWait(g_.s, now); left > 0) {
        CaptionPass();  // a wait longer than one shot of the timer goes on
        return left;
    }
    // Both halves get the same reading, so a tick before the frame and one after it are judged at
    // one instant, though beat_ may have moved on in between.
    WaitOver(now);
    FrameAt(now);
    return RemainingWait(g_.s, place_.Now());
}

void Driver::RestorePace(const Pace& pace) {
    frames_ = pace.frames;
    ticking_ = pace.ticking;
    // Start takes the beginning of a tick period, so one period comes off the saved due time. Pace
    // holds the loop's own fields alone; the game state has to be put back separately.
    beat_.Start(pace.tickDue - kStatusTickMs);
    tickRingAt_ = pace.tickRingAt;
}

}  // namespace pelo

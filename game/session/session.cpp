/*
 * Runs the game without a window, on a simulated millisecond clock or on recorded readings. The
 * constructor joins game and host, builds the driver over them and starts it up; then callers
 * change keys, menus and dialogs between calls to Frame(). Key and menu calls pass to the driver,
 * which comes back through the Place overrides for the time, the caption and the dialogs. With a
 * sink given, the host's events leave as lines numbered by frame.
 */
#include "session/session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/effects.h"
#include "frame/frame.h"
#include "frame/status_tick.h"
#include "music/music.h"
#include "play/sheets.h"
#include "settings/entries.h"
#include "settings/settings.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::session {
namespace {

uint64_t PixelsHash(const PixelBuffer& b) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : b.pixels) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

const KeyInfo* KeyByLetter(char letter) {
    for (const KeyInfo& k : kKeyTable)
        if (k.letter == letter) return &k;
    return nullptr;
}

const KeyInfo* KeyByName(const std::string& name) {
    for (const KeyInfo& k : kKeyTable) {
        const std::string want = k.name;
        if (want.size() != name.size()) continue;
        bool same = true;
        // tolower is undefined for negative values, so each char goes through unsigned char first.
        for (size_t i = 0; i < want.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(want[i])) ==
                               std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &k;
    }
    return nullptr;
}

std::string KeysText(uint8_t keys) {
    std::string text;
    for (const KeyInfo& k : kKeyTable)
        if (keys & k.bit) text += k.letter;
    return text.empty() ? "-" : text;
}

uint8_t HeldAfter(uint8_t held, const KeyEvent& e) {
    // A code outside the table leaves the set as it was, and a repeated down changes nothing. With
    // R held (2), Space down gives 2 | 16 = 18.
    for (const KeyInfo& k : kKeyTable)
        if (k.code == e.code) held = e.down ? (held | k.bit) : (held & static_cast<uint8_t>(~k.bit));
    return held;
}

std::vector<KeyEvent> HoldEvents(uint8_t from, uint8_t to) {
    std::vector<KeyEvent> events;
    // From LR (3) to RJ (18) this gives Left up, then Space down; R is in both sets and gets no
    // event.
    for (const KeyInfo& k : kKeyTable)
        if ((from & k.bit) && !(to & k.bit)) events.push_back({k.code, false});
    for (const KeyInfo& k : kKeyTable)
        if (!(from & k.bit) && (to & k.bit)) events.push_back({k.code, true});
    return events;
}

// ---- the host ----

void SessionHost::Load(GameState& s) {
    s.WaitMs = settingsWait;
    s.InputMode = settingsMode;
    EventTap::Load(s);
}

JoyReading SessionHost::Read() {
    if (stick) return *stick;
    if (joystick) return ReadJoystick(*joystick);
    return kNoJoystick;  // as the window answers on a machine without one
}

uint32_t SessionHost::Now() {
    // Queued readings are used up one per call; once they run out, every call returns the same
    // `now` until someone moves it.
    if (readingsFirst.empty()) return now;
    const uint32_t reading = readingsFirst.front();
    readingsFirst.pop_front();
    return reading;
}

void SessionHost::PlayEffect(int32_t n) {
    // A number outside the range is noted here and still handed on to the tap.
    if (n < kLandingSound || n > kSummonWarning) strayEffects.push_back(n);
    EventTap::PlayEffect(n);
}

void SessionHost::LoadSong(int32_t& handle, const char* name) {
    // Each song loaded takes the next number, as the library numbers them;
    // what the game is shown through loads with a number of its own.
    if (songHandle != 0) handle = songHandle++;
    // The tap takes the handle by reference, so it gets a copy and cannot change the number the
    // game was given.
    int32_t own = handle;
    EventTap::LoadSong(own, name);
}

// ---- the session ----

Session::Session(const Start& start, EventSink events)
    : frameMs_(std::max(start.wait, 0)), recordedClock_(start.clock.has_value()) {
    Connect(game, host);
    // A pack wins over `stages`, and that over the built-in set. The pack is shared and lives as
    // long as the session; a plain `stages` pointer is not owned and must outlive it.
    pack_ = start.pack;
    game.stages = pack_ ? pack_.get() : start.stages ? start.stages : &BuiltInStages();
    host.settingsWait = start.wait;
    host.settingsMode = start.inputMode;
    host.songHandle = start.song;
    host.now = start.clock.value_or(0);
    if (events)
        // Numbered by the frame they fall in, or, between frames, the next one.
        host.events = [this, sink = std::move(events)](const std::string& line) {
            sink(std::to_string(eventFrame_ >= 0 ? eventFrame_ : Frames()) + " " + line);
        };
    game.s.RandomState = start.seed & kRandomMask;
    driver_.emplace(game, static_cast<Place&>(*this));

    driver_->StartUp();
    if (start.stage != 0) Guarded([&] { SetUpStage(game, StageOrTitle(game.Stages(), start.stage)); });
    // Any value but 'A' and 0 means the B draw. AfterClear works from StageNo, so the starting
    // stage has to be set up before this.
    if (start.bonus) {
        // As a clear of that stage whose draw gave the bonus stage.
        game.s.BonusDraw = start.bonus == 'A' ? kFirstBonusDraw : kFirstBonusBDraw;
        Guarded([&] { SetUpStage(game, game.Stages().AfterClear(game.s.StageNo, game.s.BonusDraw)); });
    }
    if (!recordedClock_) driver_->StartTicking();
    if (host.events) {
        // The first Frame() compares against this hash, so it reports the background only if it
        // changed after start-up.
        backgroundHash_ = PixelsHash(game.background);
        host.Say("background");
    }
}

// Members go in reverse order of declaration, so the driver is destroyed before the pack, the host
// and the game it runs on.
Session::~Session() = default;

void Session::Hold(uint8_t keys) {
    // The event list is built once, before the loop, so KeyDown and KeyUp can change held_ while
    // it is walked.
    for (const KeyEvent& e : HoldEvents(held_, keys)) e.down ? KeyDown(e.code) : KeyUp(e.code);
}

void Session::KeyDown(int code) {
    held_ = HeldAfter(held_, {code, true});
    driver_->Key(code, true);
}

void Session::KeyUp(int code) {
    held_ = HeldAfter(held_, {code, false});
    driver_->Key(code, false);
}

void Session::Choose(Menu command) { driver_->Choose(command); }

bool Session::StartNewCopy() {
    // No new copy starts headless: the game plays on.
    host.SayRestartRefused();
    return false;
}

void Session::ShowCaption(const std::string& text) {
    caption_ = text;
    host.SayCaption(caption_);
}

void Session::ShowMessage(const std::string& text) { host.SayMessage(text); }

bool Session::StageSelect(const std::string& entry) {
    if (!host.stageSelectOpen) return false;
    // True only says that the dialog was open; whether the entry was accepted is not reported.
    driver_->AnswerStageSelect(entry);
    return true;
}

bool Session::WaitDialogOk(const std::string& entry) {
    if (!host.waitDialogOpen) return false;
    driver_->AnswerWaitDialog(entry);
    return true;
}

bool Session::CloseStageSelect() {
    if (!host.stageSelectOpen) return false;
    host.stageSelectOpen = false;  // shown again by the next frame while the game still asks for it
    return true;
}

void Session::DismissWaitDialog() {
    host.waitDialogOpen = false;
    driver_->WaitDialogClosed();
}

bool Session::CloseWaitDialog() {
    if (!host.waitDialogOpen) return false;
    DismissWaitDialog();
    return true;
}

void Session::Restore(const Moment& m) {
    // Readings still queued in the host are left alone, and Now() would give them before the
    // restored `now`.
    game.s = m.state;
    held_ = m.held;
    host.now = m.now;
    driver_->RestorePace(m.pace);
}

void Session::SetClock(const std::vector<uint32_t>& readings) {
    if (readings.empty()) return;
    // Readings 100, 130, 160 queue the first two and leave 160 as the standing time. The old queue
    // is replaced, while an empty list changes nothing.
    host.readingsFirst.assign(readings.begin(), readings.end() - 1);
    host.now = readings.back();
}

void Session::UseRecordedClock() {
    recordedClock_ = true;
    driver_->StopTicking();
}

void Session::Tick() { driver_->StatusTick(); }

void Session::RefreshCaption() { driver_->CaptionPass(); }

int Session::Frame(std::optional<uint32_t> elapsed, bool pictures) {
    // Fixed for the whole frame, so its events share one number even if the driver's count moves
    // on meanwhile.
    eventFrame_ = Frames();
    const Pictures drawn = pictures ? Pictures::AsSeen : Pictures::None;
    int abandoned = 0;
    if (recordedClock_) {
        abandoned = driver_->Frame(drawn);
    } else {
        // The frame and what shares its wake-up, the status timer in its
        // wait, and the wait's end, on the simulated clock.
        const uint32_t start = host.now;
        abandoned = driver_->FrameAt(start, drawn);
        const uint32_t end = start + elapsed.value_or(static_cast<uint32_t>(frameMs_));
        // The signed difference keeps the order right when the clock wraps: from 4294967290 a 30
        // ms frame ends at 24, and a ring at 4294967295 gives -25, so it is served. A ring exactly
        // at `end` is left for the next frame. StatusTimerRang must move TickTimerAt on, or this
        // would not finish.
        for (uint32_t ring = driver_->TickTimerAt(); static_cast<int32_t>(ring - end) < 0;
             ring = driver_->TickTimerAt()) {
            // The clock stands at the ring's own time while it is served, not at the frame's end.
            host.now = ring;
            driver_->StatusTimerRang();
        }
        host.now = end;
        driver_->WaitOver(end);
    }
    if (host.events) {
        const uint64_t h = PixelsHash(game.background);
        if (h != backgroundHash_) host.Say("background");
        backgroundHash_ = h;
    }
    // Cleared only after the background check, so that event still carries this frame's number.
    eventFrame_ = -1;
    return abandoned;
}

}  // namespace pelo::session

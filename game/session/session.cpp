#include "session/session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/effects.h"
#include "flow/commands.h"
#include "flow/entries.h"
#include "flow/frame.h"
#include "flow/music.h"
#include "flow/settings.h"
#include "flow/status_tick.h"
#include "play/sheets.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::session {
namespace {

const char* LabelName(PanelLabel l) {
    switch (l) {
        case PanelLabel::Stage: return "Stage";
        case PanelLabel::Lives: return "Lives";
        case PanelLabel::Donuts: return "Donuts";
    }
    return "?";
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

uint64_t PixelsHash(const PixelBuffer& b) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : b.pixels) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

// The settings file's line as one event: without the line end it is written with.
std::string SettingsSaved(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return "settings saved: " + line;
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
    for (const KeyInfo& k : kKeyTable)
        if (k.code == e.code) held = e.down ? (held | k.bit) : (held & static_cast<uint8_t>(~k.bit));
    return held;
}

std::vector<KeyEvent> HoldEvents(uint8_t from, uint8_t to) {
    std::vector<KeyEvent> events;
    for (const KeyInfo& k : kKeyTable)
        if ((from & k.bit) && !(to & k.bit)) events.push_back({k.code, false});
    for (const KeyInfo& k : kKeyTable)
        if (!(from & k.bit) && (to & k.bit)) events.push_back({k.code, true});
    return events;
}

const char* CommandName(Command c) {
    switch (c) {
        case Command::Start: return "Start";
        case Command::Pause: return "Pause";
        case Command::BackToTitle: return "BackToTitle";
        case Command::Summon: return "Summon";
        case Command::Joystick: return "Joystick";
        case Command::Quit: return "Quit";
        case Command::WaitSetting: return "WaitSetting";
        case Command::Restart: return "Restart";
        case Command::Help: return "Help";
        case Command::Information: return "Information";
    }
    return "?";
}

// ---- the host ----

bool SessionHost::Enabled(Command c) const {
    const auto it = enabled.find(c);
    return it == enabled.end() || it->second;
}

void SessionHost::Say(const std::string& event) const {
    if (events) events(event);
}

void SessionHost::ReadSettings(GameState& s) {
    s.WaitMs = settingsWait;
    s.InputMode = settingsMode;
    Say("settings read: wait " + std::to_string(settingsWait) +
        (settingsMode != 0 ? ", input mode " + std::to_string(settingsMode) : std::string()));
}

void SessionHost::PollJoystick(GameState& s) {
    if (stick)
        pelo::PollJoystick(s, *stick);
    else if (joystick)
        pelo::PollJoystick(s, *joystick);
}

uint32_t SessionHost::TickCount() {
    if (readingsFirst.empty()) return now;
    const uint32_t reading = readingsFirst.front();
    readingsFirst.pop_front();
    return reading;
}

void SessionHost::PlayEffect(int32_t n) {
    if (n < kLandingSound || n > kSummonWarning) strayEffects.push_back(n);
    Say("effect " + std::to_string(n));
    if (mirror) mirror->PlayEffect(n);
}
void SessionHost::KBGMOpen(int32_t a, int32_t b) {
    Say("midi Open " + std::to_string(a) + " " + std::to_string(b));
    if (mirror) mirror->KBGMOpen(a, b);
}
void SessionHost::KBGMLoadFile(int32_t& handle, const char* name) {
    Say(std::string("midi LoadFile ") + name);
    // Each song loaded takes the next number, as the library numbers them.
    if (songHandle != 0) handle = songHandle++;
    if (mirror) {
        int32_t own = handle;
        mirror->KBGMLoadFile(own, name);
    }
}
void SessionHost::KBGMPlay(int32_t handle, int32_t mode) {
    Say("midi Play " + std::to_string(handle) + " " + std::to_string(mode));
    if (mirror) mirror->KBGMPlay(handle, mode);
}
void SessionHost::KBGMPause() {
    Say("midi Pause");
    if (mirror) mirror->KBGMPause();
}
void SessionHost::KBGMResume(int32_t handle) {
    Say("midi Resume " + std::to_string(handle));
    if (mirror) mirror->KBGMResume(handle);
}
void SessionHost::KBGMStop() {
    Say("midi Stop");
    if (mirror) mirror->KBGMStop();
}
void SessionHost::KBGMClose() {
    Say("midi Close");
    if (mirror) mirror->KBGMClose();
}

void SessionHost::SetLabel(PanelLabel which, const std::string& caption) {
    if (mirror) mirror->SetLabel(which, caption);
    // Set every frame; told only when the text changes, as the panel shows it.
    auto [it, added] = labels.try_emplace(which, caption);
    if (!added && it->second == caption) return;
    it->second = caption;
    Say(std::string("label ") + LabelName(which) + " " + Quoted(caption));
}

void SessionHost::EnableCommand(Command c, bool on) {
    if (mirror) mirror->EnableCommand(c, on);
    if (events && Enabled(c) != on) Say(std::string(on ? "enable " : "disable ") + CommandName(c));
    enabled[c] = on;
}

void SessionHost::SetCommandCaption(Command c, const std::string& caption) {
    if (mirror) mirror->SetCommandCaption(c, caption);
    Say(std::string("rename ") + CommandName(c) + " " + Quoted(caption));
}

void SessionHost::CheckCommand(Command c, bool checked) {
    if (mirror) mirror->CheckCommand(c, checked);
    Say(std::string(checked ? "check " : "uncheck ") + CommandName(c));
}

void SessionHost::FocusPlayArea() { Say("focus play area"); }

void SessionHost::ShowStageSelect() {
    if (!stageSelectOpen) Say("dialog stage select");
    stageSelectOpen = true;
}

void SessionHost::ShowWaitDialog() {
    if (!waitDialogOpen) Say("dialog wait");
    waitDialogOpen = true;
}

void SessionHost::RedrawPanelIcons() {
    // Every tick: printing it would drown the rest.
    if (mirror) mirror->RedrawPanelIcons();
}

void SessionHost::Minimise() { Say("minimise"); }

void SessionHost::RandomDrawn(float value) {
    if (!events) return;
    char text[48];
    std::snprintf(text, sizeof text, "random %.8f", static_cast<double>(value));
    Say(text);
}

void SessionHost::Randomized(uint32_t clock) { Say("randomize " + std::to_string(clock)); }

std::optional<Command> CommandOf(Menu menu) {
    switch (menu) {
        case Menu::Start: return Command::Start;
        case Menu::Pause: return Command::Pause;
        case Menu::Title: return Command::BackToTitle;
        case Menu::Summon: return Command::Summon;
        case Menu::Panic: return std::nullopt;
        case Menu::Joystick: return Command::Joystick;
        case Menu::Quit: return Command::Quit;
        case Menu::WaitSetting: return Command::WaitSetting;
        case Menu::Restart: return Command::Restart;
    }
    return std::nullopt;
}

// ---- the session ----

Session::Session(const Start& start, EventSink events)
    : frameMs_(std::max(start.wait, 0)), recordedClock_(start.clock.has_value()) {
    game.host = &host;
    host.settingsWait = start.wait;
    host.settingsMode = start.inputMode;
    host.songHandle = start.song;
    host.now = start.clock.value_or(0);
    lastTick_ = host.now;
    if (events)
        host.events = [this, sink = std::move(events)](const std::string& line) {
            sink(std::to_string(frames_) + " " + line);
        };
    game.s.RandomState = start.seed & kRandomMask;

    StartUp(game);
    if (start.record)
        Guarded([&] { SetUpStage(game, *start.record); });
    else if (start.stage != 0)
        Guarded([&] { SetUpStage(game, StageByNumber(start.stage)); });
    if (start.bonus) {
        game.s.BonusDraw = start.bonus == 'A' ? kFirstBonusDraw : kFirstBonusBDraw;
        Guarded([&] { SetUpStage(game, start.bonus == 'A' ? BonusStageA() : BonusStageB()); });
    }
    if (host.events) {
        backgroundHash_ = PixelsHash(game.background);
        host.Say("background");
    }
}

void Session::Hold(uint8_t keys) {
    for (const KeyEvent& e : HoldEvents(held_, keys)) e.down ? KeyDown(e.code) : KeyUp(e.code);
}

void Session::KeyDown(int code) {
    held_ = HeldAfter(held_, {code, true});
    Guarded([&] { pelo::KeyDown(game.s, code); });
}

void Session::KeyUp(int code) {
    held_ = HeldAfter(held_, {code, false});
    Guarded([&] { pelo::KeyUp(game.s, code); });
}

void Session::Choose(Menu command) {
    Guarded([&] {
        switch (command) {
            case Menu::Start: StartCommand(game); break;
            case Menu::Pause: PauseCommand(game); break;
            case Menu::Title: BackToTitleCommand(game); break;
            case Menu::Summon: SummonCommand(game); break;
            case Menu::Panic: PanicCommand(game); break;
            case Menu::Joystick: host.Say(SettingsSaved(JoySwitchCommand(game))); break;
            case Menu::Quit: QuitCommand(game); break;
            case Menu::WaitSetting: WaitMenuCommand(game); break;
            case Menu::Restart:
                RestartCommand(game);
                // No new copy starts headless: the game plays on with its music back.
                host.Say("restart refused");
                MusicAtStartUp(game);
                break;
        }
    });
}

bool Session::StageSelect(const std::string& entry) {
    if (!host.stageSelectOpen) return false;
    const std::optional<int> stage = AcceptStageEntry(entry);
    if (!stage) host.Say("message " + Quoted(kNoSuchStageMessage));
    Guarded([&] { StageSelectGo(game, stage); });
    host.stageSelectOpen = false;
    return true;
}

bool Session::WaitDialogOk(const std::string& entry) {
    if (!host.waitDialogOpen) return false;
    const WaitEntryCheck check = CheckWaitEntry(entry);
    if (check.emptyMessage) host.Say("message " + Quoted(kWaitEmptyMessage));
    if (!check.wait) {
        host.Say("message " + Quoted(kWaitRangeMessage));
        return true;  // refused: the dialog stays open
    }
    host.Say(SettingsSaved(WaitDialogSettingsLine(check.entry, game.s.InputMode)));
    Guarded([&] { CommitWait(game, *check.wait); });
    Guarded([&] { WaitDialogClosed(game); });
    host.waitDialogOpen = false;
    return true;
}

bool Session::CloseStageSelect() {
    if (!host.stageSelectOpen) return false;
    host.stageSelectOpen = false;  // shown again by the next frame while the game still asks for it
    return true;
}

void Session::Restore(const Moment& m) {
    game.s = m.state;
    held_ = m.held;
    frames_ = m.frames;
    host.now = m.now;
    lastTick_ = m.lastTick;
}

bool Session::CloseWaitDialog() {
    if (!host.waitDialogOpen) return false;
    Guarded([&] { WaitDialogClosed(game); });
    host.waitDialogOpen = false;
    return true;
}

void Session::SetClock(const std::vector<uint32_t>& readings) {
    if (readings.empty()) return;
    host.readingsFirst.assign(readings.begin(), readings.end() - 1);
    host.now = readings.back();
}

void Session::Tick() {
    Guarded([&] { StatusTick(game); });
}

void Session::RefreshCaption() {
    const uint32_t now = host.TickCount();
    if (const auto caption = RefreshFps(game.s, now)) {
        caption_ = *caption;
        host.Say("caption " + Quoted(caption_));
    }
}

int Session::Frame(std::optional<uint32_t> elapsed, bool pictures) {
    const int abandoned = pictures ? RunFrame(game, GameSheets()) : RunFrameWithoutPictures(game);
    if (!recordedClock_) {
        host.now += elapsed.value_or(static_cast<uint32_t>(frameMs_));
        while (host.now - lastTick_ >= kStatusTickMs) {
            Tick();
            lastTick_ += kStatusTickMs;
        }
        RefreshCaption();
    }
    if (host.events) {
        const uint64_t h = PixelsHash(game.background);
        if (h != backgroundHash_) host.Say("background");
        backgroundHash_ = h;
    }
    ++frames_;
    return abandoned;
}

}  // namespace pelo::session

#pragma once
// The game headless, on simulated time: what the window does around the core
// (keys delivered by the play area's rules, the menu commands, the two dialogs,
// the 80 ms status timer, the frames-per-second caption), with a host that
// keeps, and can print, what the game asks of the outside. pelo-sim, the
// replay tools, the soak, the benchmarks and the tests drive the game through it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "flow/input.h"
#include "stages/stage_record.h"

namespace pelo::session {

// Held keys as a bit set, spelled LRUDJ in scripts.
enum Keys : uint8_t { kL = 1, kR = 2, kU = 4, kD = 8, kJ = 16 };

struct KeyInfo {
    char letter;  // in a hold line: "12 RJ"
    uint8_t bit;
    int code;          // the play area's key code
    const char* name;  // in a single key event: "key down Space"
};
inline constexpr KeyInfo kKeyTable[] = {{'L', kL, key::Left, "Left"},
                                        {'R', kR, key::Right, "Right"},
                                        {'U', kU, key::Up, "Up"},
                                        {'D', kD, key::Down, "Down"},
                                        {'J', kJ, key::Space, "Space"}};
const KeyInfo* KeyByLetter(char letter);
const KeyInfo* KeyByName(const std::string& name);  // any case
std::string KeysText(uint8_t keys);                 // "RJ", or "-" for none

// A single key event of the play area.
struct KeyEvent {
    int code;
    bool down;
    bool operator==(const KeyEvent&) const = default;
};
// The held set after a key event.
uint8_t HeldAfter(uint8_t held, const KeyEvent& e);
// The events that make the held set `to` of `from`: releases first, then
// presses, each in the table's order.
std::vector<KeyEvent> HoldEvents(uint8_t from, uint8_t to);

// One line for each thing the game asks of the outside.
using EventSink = std::function<void(const std::string&)>;

// Answers the core on simulated time and keeps what the window would show.
class SessionHost : public Host {
public:
    uint32_t now = 0;                    // the simulated clock, in milliseconds
    std::deque<uint32_t> readingsFirst;  // readings the clock gives, in turn, before `now`
    int32_t settingsWait = 30;           // what "pelo.ini" holds: the wait and the input mode
    int16_t settingsMode = 0;
    int32_t songHandle = 0;        // what the music library numbers the next song (0: loads none)
    bool stageSelectOpen = false;  // shown and not yet answered or closed
    bool waitDialogOpen = false;
    std::map<Command, bool> enabled;  // a command never touched is enabled
    std::map<PanelLabel, std::string> labels;
    JoystickDevice* joystick = nullptr;  // none: a poll leaves the held flags as they are
    std::optional<JoyReading> stick;     // what the joystick reads, in place of the device
    Host* mirror = nullptr;              // also shown and heard here: the panel, the menus, sound
    std::vector<int32_t> strayEffects;   // asked-for effects that name no sound of the archive
    EventSink events;

    bool Enabled(Command c) const;
    void Say(const std::string& event) const;

    void ReadSettings(GameState& s) override;
    void PollJoystick(GameState& s) override;
    void PlayEffect(int32_t n) override;
    void KBGMOpen(int32_t a, int32_t b) override;
    void KBGMLoadFile(int32_t& handle, const char* name) override;
    void KBGMPlay(int32_t handle, int32_t mode) override;
    void KBGMPause() override;
    void KBGMResume(int32_t handle) override;
    void KBGMStop() override;
    void KBGMClose() override;
    void SetLabel(PanelLabel which, const std::string& caption) override;
    void EnableCommand(Command c, bool enabled) override;
    void SetCommandCaption(Command c, const std::string& caption) override;
    void CheckCommand(Command c, bool checked) override;
    void FocusPlayArea() override;
    void ShowStageSelect() override;
    void ShowWaitDialog() override;
    void RedrawPanelIcons() override;
    void Minimise() override;
    uint32_t TickCount() override;
    void RandomDrawn(float value) override;
    void Randomized(uint32_t clock) override;
};

const char* CommandName(Command c);  // "Start", "Pause", ...

// Where a session starts.
struct Start {
    int stage = 1;                      // 0 the title; else set up after start-up
    std::optional<StageRecord> record;  // set up in its place: a stage map
    char bonus = 0;                     // 'A' or 'B': that bonus stage, after `stage`
    int32_t wait = 30;                  // the settings' wait, and the simulated time of a frame (none below 0)
    uint32_t seed = kRandomSeed;        // the generator's first state
    int16_t inputMode = 0;              // the settings' input mode (2 the joystick)
    int32_t song = 0;                   // the music library's number for the song (0: it loads none)
    // The clock at start-up. Given, the session runs on a recorded clock: the
    // clock reads only what SetClock gives, frames take no time of their own,
    // and status ticks and caption refreshes come only when called.
    std::optional<uint32_t> clock;
};

// The menu commands and the Panic button. Restart is the command whose new
// copy of the program did not start: the game plays on.
enum class Menu { Start, Pause, Title, Summon, Panic, Joystick, Quit, WaitSetting, Restart };

// The command a menu entry stands for; none for the Panic button, which is always there.
std::optional<Command> CommandOf(Menu menu);

class Session {
public:
    explicit Session(const Start& start = {}, EventSink events = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Game game;
    SessionHost host;
    GameState& State() { return game.s; }

    // Between frames: the held set becomes `keys` (releases first, then presses).
    void Hold(uint8_t keys);
    uint8_t Held() const { return held_; }
    // Single key events; a down of a key already down is its auto-repeat.
    void KeyDown(int code);
    void KeyUp(int code);
    // Runs the command whether or not the window shows it enabled: a session
    // set up on a stage directly never went through the start command that
    // enables some of them. A player's checks host.Enabled(CommandOf(...)) first.
    void Choose(Menu command);
    // The stage select's entry and Go; false when the dialog is not open.
    bool StageSelect(const std::string& entry);
    // The wait dialog's entry and OK (the settings file always takes the
    // line); false when the dialog is not open.
    bool WaitDialogOk(const std::string& entry);
    // The dialogs' close boxes; false when the dialog is not open.
    bool CloseStageSelect();
    bool CloseWaitDialog();

    // The recorded clock: the next readings, the last of which stays.
    void SetClock(const std::vector<uint32_t>& readings);
    void UseRecordedClock() { recordedClock_ = true; }
    bool RecordedClock() const { return recordedClock_; }
    // One tick of the status timer, and one refresh of the frames-per-second
    // caption, now.
    void Tick();
    void RefreshCaption();

    // One frame, then the status ticks and the caption refresh that fall in
    // its time: `elapsed` milliseconds, the start's wait unless given.
    // Returns how many of the frame's steps an overflow abandoned.
    int Frame(std::optional<uint32_t> elapsed = std::nullopt, bool pictures = true);
    long Frames() const { return frames_; }

    // The window caption as the frame loop last set it.
    const std::string& Caption() const { return caption_; }

    // Where the session stands between two frames: the record, the held keys
    // and the clock. A search comes back to one to try other keys from there;
    // what the window shows (labels, dialogs, caption) is not part of it.
    struct Moment {
        GameState state;
        uint8_t held = 0;
        long frames = 0;
        uint32_t now = 0;
        uint32_t lastTick = 0;
    };
    Moment Save() const { return {game.s, held_, frames_, host.now, lastTick_}; }
    void Restore(const Moment& m);

private:
    int32_t frameMs_;
    bool recordedClock_ = false;
    uint8_t held_ = 0;
    long frames_ = 0;
    uint32_t lastTick_ = 0;
    std::string caption_;
    uint64_t backgroundHash_ = 0;
};

}  // namespace pelo::session

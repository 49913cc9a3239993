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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "driver/driver.h"
#include "input/input.h"
#include "session/event_tap.h"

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

// Answers the game on simulated time and keeps what the window would show,
// told as events.
class SessionHost : public EventTap, public Clock, public JoystickPort {
public:
    uint32_t now = 0;                    // the simulated clock, in milliseconds
    std::deque<uint32_t> readingsFirst;  // readings the clock gives, in turn, before `now`
    int32_t settingsWait = 30;           // what "pelo.ini" holds: the wait and the input mode
    int16_t settingsMode = 0;
    int32_t songHandle = 0;              // what the music library numbers the next song (0: loads none)
    JoystickDevice* joystick = nullptr;  // none (and no stick): a machine without a joystick
    std::optional<JoyReading> stick;     // what the joystick reads, in place of the device
    std::vector<int32_t> strayEffects;   // asked-for effects that name no sound of the archive

    void PlayEffect(int32_t n) override;
    void LoadSong(int32_t& handle, const char* name) override;
    void Load(GameState& s) override;
    uint32_t Now() override;
    JoyReading Read() override;
};

// Where a session starts.
struct Start {
    int stage = 1;                // 0 the title; else set up after start-up
    char bonus = 0;               // 'A' or 'B': that bonus stage, after `stage`
    int32_t wait = 30;            // the settings' wait, and the simulated time of a frame (none below 0)
    uint32_t seed = kRandomSeed;  // the generator's first state
    int16_t inputMode = 0;        // the settings' input mode (2 the joystick)
    int32_t song = 0;             // the music library's number for the song (0: it loads none)
    // The clock at start-up. Given, the session runs on a recorded clock: the
    // clock reads only what SetClock gives, frames take no time of their own,
    // and status ticks and caption refreshes come only when called.
    std::optional<uint32_t> clock;
    const StageSet* stages = nullptr;      // the stages to play; none: the built-in set
    std::shared_ptr<const StageSet> pack;  // or a pack's, kept by the session while it lasts
};

// The menu commands and the Panic button, by the driver's names.
using pelo::CommandOf;
using pelo::Menu;

class Session : private Place {
public:
    explicit Session(const Start& start = {}, EventSink events = {});
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Game game;
    SessionHost host;
    GameState& State() { return game.s; }
    // The loop that runs the game, on the session's simulated time.
    Driver& Loop() { return *driver_; }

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
    void UseRecordedClock();
    bool RecordedClock() const { return recordedClock_; }
    // One tick of the status timer, and one refresh of the frames-per-second
    // caption, now.
    void Tick();
    void RefreshCaption();

    // One frame, with the status ticks and the caption refreshes that the
    // loop serves in its time: `elapsed` milliseconds, the start's wait
    // unless given. On a recorded clock, the frame alone. Returns how many of
    // the frame's steps an overflow abandoned.
    int Frame(std::optional<uint32_t> elapsed = std::nullopt, bool pictures = true);
    long Frames() const { return driver_->Frames(); }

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
        Driver::Pace pace;  // the status timer's beat
    };
    Moment Save() const { return {game.s, held_, Frames(), host.now, driver_->SavePace()}; }
    void Restore(const Moment& m);

private:
    // Where the driver runs: simulated time, and what the window would show
    // told as events.
    uint32_t Now() override { return host.Now(); }
    void ShowCaption(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool WaitDialogOpen() override { return host.waitDialogOpen; }
    void DismissStageSelect() override { host.stageSelectOpen = false; }
    void DismissWaitDialog() override;
    bool StartNewCopy() override;

    int32_t frameMs_;
    bool recordedClock_ = false;
    uint8_t held_ = 0;
    std::shared_ptr<const StageSet> pack_;
    std::optional<Driver> driver_;
    long eventFrame_ = -1;  // in a frame, the frame's number for its events
    std::string caption_;
    uint64_t backgroundHash_ = 0;
};

}  // namespace pelo::session

#pragma once
// What the game asks of the world outside its record, one small interface for
// each concern. Every call has a default that does nothing (or answers as a
// machine without the device would), so a test or a tool implements only the
// concerns it watches. The window implements them with its widgets and
// devices, the headless session on simulated time.
#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace pelo {

// ---- sound and music ----

// The music library takes fixed arguments to open and to play the song: the
// ones the game has always passed.
constexpr int32_t kMusicOpenArgs[] = {10, -1};
constexpr int32_t kSongPlayMode = 1;

class SoundOut {
public:
    virtual ~SoundOut() = default;
    virtual void LoadEffects() {}              // reads the sound archive
    virtual void PlayEffect(int32_t /*n*/) {}  // effect n of the archive; fire and forget
    // The music library's calls (KBGMOpen, KBGMLoadFile, KBGMPlay, KBGMPause,
    // KBGMResume, KBGMStop, KBGMClose); their results are never read.
    virtual void OpenMusic() {}
    virtual void LoadSong(int32_t& /*handle*/, const char* /*name*/) {}
    virtual void PlaySong(int32_t /*handle*/) {}
    virtual void PauseMusic() {}
    virtual void ResumeSong(int32_t /*handle*/) {}
    virtual void StopMusic() {}
    virtual void CloseMusic() {}
};

// ---- the panel and the commands ----

// Commands of the menu bar whose state the game changes.
enum class Command { Start, Pause, BackToTitle, Summon, Joystick, Quit, WaitSetting, Restart, Help, Information };

// Labels of the status panel.
enum class PanelLabel { Stage, Lives, Donuts };

class Panel {
public:
    virtual ~Panel() = default;
    virtual void ShowLabel(PanelLabel, const std::string& /*text*/) {}
    virtual void EnableCommand(Command, bool /*enabled*/) {}
    virtual void RenameCommand(Command, const std::string& /*caption*/) {}
    virtual void CheckCommand(Command, bool /*checked*/) {}
    virtual void RedrawIcons() {}
    virtual void FocusPlayArea() {}
    virtual void Minimise() {}
};

// ---- the two small dialogs ----

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Each shows its dialog, or brings it to the front when it is up.
    virtual void ShowStageSelect() {}
    virtual void ShowWaitDialog() {}
};

// ---- the clock ----

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a steady clock (wraps like a 32-bit tick count).
    virtual uint32_t Now() { return 0; }
};

// ---- the settings file ----

class SettingsFile {
public:
    virtual ~SettingsFile() = default;
    // Start-up: the file into WaitMs and InputMode (a missing file leaves them).
    virtual void Load(GameState& /*s*/) {}
    // Writes the one line whole, or not at all (false).
    virtual bool Save(const std::string& /*line*/) { return true; }
};

// ---- the joystick ----

// What the three readers of the first joystick gave at one poll: each a
// direction (-1 / 0 / 1) or the button mask, or a reader's failure code. A
// recorded run keeps these.
struct JoyReading {
    int32_t x = 0;
    int32_t y = 0;
    int32_t buttons = 0;
    bool operator==(const JoyReading&) const = default;
};

// Failure codes of a query: no joystick attached, or no joystick support at all.
constexpr int32_t kJoyUnplugged = 167;
constexpr int32_t kJoyUnavailable = 48;

// What the readers give on a machine with no joystick attached: every query
// fails, so nothing is held.
constexpr JoyReading kNoJoystick{kJoyUnplugged, kJoyUnplugged, kJoyUnplugged};

class JoystickPort {
public:
    virtual ~JoystickPort() = default;
    // The three readers, each querying the device in turn.
    virtual JoyReading Read() { return kNoJoystick; }
};

// ---- the random tap ----

// Told of each number the game's generator gives and of each re-seeding
// (the generator's state is in the record); for recorders and event logs.
class RandomTap {
public:
    virtual ~RandomTap() = default;
    virtual void Drawn(float /*value*/) {}
    virtual void Reseeded(uint32_t /*clock*/) {}
};

}  // namespace pelo

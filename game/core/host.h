#pragma once
// What the core asks of the world outside the game state. The Qt shell
// implements it for real; tests and pelo-sim record or ignore the calls.
#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace pelo {

// Commands of the menu bar whose state the core changes.
enum class Command { Start, Pause, BackToTitle, Summon, Joystick, Quit, WaitSetting, Restart, Help, Information };

// Labels of the status panel.
enum class PanelLabel { Stage, Lives, Donuts };

class Host {
public:
    virtual ~Host() = default;

    // Start-up: the settings file into WaitMs and InputMode, the sound archive.
    virtual void ReadSettings(GameState& /*s*/) {}
    virtual void LoadSoundArchive() {}

    // Reads the joystick into the held-input flags (only called while playing
    // with the joystick selected).
    virtual void PollJoystick(GameState& /*s*/) {}

    // Sound effect n from the archive; fire and forget.
    virtual void PlayEffect(int32_t /*n*/) {}

    // The MIDI library's seven calls; results are never read.
    virtual void KBGMOpen(int32_t /*a*/, int32_t /*b*/) {}
    virtual void KBGMLoadFile(int32_t& /*handle*/, const char* /*name*/) {}
    virtual void KBGMPlay(int32_t /*handle*/, int32_t /*mode*/) {}
    virtual void KBGMPause() {}
    virtual void KBGMResume(int32_t /*handle*/) {}
    virtual void KBGMStop() {}
    virtual void KBGMClose() {}

    // Window state.
    virtual void SetLabel(PanelLabel, const std::string& /*caption*/) {}
    virtual void EnableCommand(Command, bool /*enabled*/) {}
    virtual void SetCommandCaption(Command, const std::string& /*caption*/) {}
    virtual void CheckCommand(Command, bool /*checked*/) {}
    virtual void FocusPlayArea() {}
    virtual void ShowStageSelect() {}
    virtual void ShowWaitDialog() {}
    virtual void RedrawPanelIcons() {}
    virtual void Minimise() {}

    // Milliseconds of a steady clock (wraps like a 32-bit tick count).
    virtual uint32_t TickCount() { return 0; }

    // Told of each number the game's generator gives and of each re-seeding
    // (the generator's state is in the record); for recorders.
    virtual void RandomDrawn(float /*value*/) {}
    virtual void Randomized(uint32_t /*clock*/) {}
};

}  // namespace pelo

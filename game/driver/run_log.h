#pragma once
// What a recording keeps of a run: every input at the point where the driver
// hands it to the game, every reading of the clock and the joystick the game
// kept, and the loop's own ticks, caption refreshes and frames.
#include <cstdint>
#include <optional>
#include <string>

#include "core/outside.h"
#include "driver/menu.h"

namespace pelo {

class RunLog {
public:
    virtual ~RunLog() = default;
    // After start-up: the generator's first state and what start-up read.
    virtual void Started(uint32_t /*seed*/, const GameState& /*s*/) {}
    virtual void Reading(uint32_t /*ms*/) {}
    virtual void Stick(const JoyReading& /*reading*/) {}
    // A key as the play area delivered it, and whether it changed the record.
    virtual void Key(int /*code*/, bool /*down*/, bool /*changed*/) {}
    virtual void Choose(Menu /*menu*/) {}
    // The stage select's Go with its entry and the stage it accepted; the
    // wait dialog's OK with its entry when it was accepted or refused (not
    // when the settings could not be saved); the wait dialog gone.
    virtual void StageEntry(const std::string& /*entry*/, std::optional<int> /*accepted*/) {}
    virtual void WaitEntry(const std::string& /*entry*/) {}
    virtual void WaitDialogClosed() {}
    virtual void Tick() {}
    virtual void CaptionRefreshed() {}
    virtual void Frame() {}
};

}  // namespace pelo

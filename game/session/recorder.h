#pragma once
// Writes what a player does in the window as an input script that a session
// replays to the same state. The window calls it at the points where it hands
// each input to the game, and tells it every reading of the clock the game
// keeps; each thing is written after it has happened, so a reading taken
// during it goes before it on an "at" line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/run_log.h"
#include "session/session.h"

namespace pelo::session {

class Recorder final : public RunLog {
public:
    // `write` takes the script's text piece by piece; `flush` after each frame.
    Recorder(std::function<void(const std::string&)> write, std::function<void()> flush = {});

    // After start-up: the header, from what start-up read of the outside.
    // Every reading the recorder was told of until then was start-up's.
    void Started(uint32_t seed, const GameState& s) override;

    // A reading of the clock that the game kept (by start-up, a frame, or a
    // caption refresh that came due).
    void Reading(uint32_t ms) override;
    // What the joystick's readers read in the frame being run.
    void Stick(const JoyReading& reading) override;

    void Key(int code, bool down, bool changed) override;
    void Choose(Menu command) override;
    void StageEntry(const std::string& entry, std::optional<int> accepted) override;
    void WaitEntry(const std::string& entry) override;
    void WaitDialogClosed() override;
    void Tick() override;
    void CaptionRefreshed() override;
    void Frame() override;

    // The close of the window: what came after the last frame, and the record.
    void End(const GameState& s);

    long Frames() const { return frames_; }
    // Options that name the stages played ("--pack DIR --maps-hash H"), for
    // the header; given before Started.
    void SetStages(std::string options) { stages_ = std::move(options); }

private:
    void Line(const std::string& text);
    void Event(const std::string& text);  // a line that ends the keys' run before it
    void Keys(bool beforeFrame);
    void Readings();

    std::function<void(const std::string&)> write_;
    std::function<void()> flush_;
    std::vector<uint32_t> readings_;  // taken since the last line
    uint32_t clock_ = 0;              // what the replay's clock reads now
    std::vector<KeyEvent> keys_;      // delivered since the last line
    uint8_t heldBefore_ = 0;          // held when those began
    uint8_t held_ = 0;                // held now, as the session counts it
    std::optional<JoyReading> stick_, frameStick_;
    bool waitJustAccepted_ = false;
    long frames_ = 0;
    std::string stages_;
};

// A dialog entry as one word of a script line, when it can be one.
std::optional<std::string> EntryWord(const std::string& entry);

}  // namespace pelo::session

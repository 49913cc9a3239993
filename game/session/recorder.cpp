#include "session/recorder.h"

#include "driver/pacing.h"
#include "session/script.h"
#include "settings/entries.h"

namespace pelo::session {

std::optional<std::string> EntryWord(const std::string& entry) {
    for (char c : entry)
        if (c < '!' || c > '~' || c == '#') return std::nullopt;
    return entry;
}

Recorder::Recorder(std::function<void(const std::string&)> write, std::function<void()> flush)
    : write_(std::move(write)), flush_(std::move(flush)) {}

void Recorder::Started(uint32_t seed, const GameState& s) {
    // Start-up reads the clock once; the replay's clock starts there.
    clock_ = readings_.empty() ? 0 : readings_.back();
    readings_.clear();
    Line("#! " + (stages_.empty() ? "" : stages_ + " ") + "--stage 0 --wait " + std::to_string(s.WaitMs) +
         " --input-mode " + std::to_string(s.InputMode) + " --seed " + std::to_string(seed) + " --song " +
         std::to_string(s.MusicHandle) + " --clock " + std::to_string(clock_));
    Line("# A run recorded by pelo13c (" + kCaption + "), frame by frame. pelo-sim --input FILE");
    Line("# replays it headless and compares the record at its end; pelo13c --replay FILE shows it.");
}

void Recorder::Reading(uint32_t ms) { readings_.push_back(ms); }

void Recorder::Stick(const JoyReading& reading) { frameStick_ = reading; }

void Recorder::Key(int code, bool down, bool changed) {
    const KeyEvent e{code, down};
    const uint8_t next = HeldAfter(held_, e);
    // A key's repeat that changes nothing need not be played again.
    if (!changed && next == held_) return;
    if (keys_.empty()) heldBefore_ = held_;
    keys_.push_back(e);
    held_ = next;
}

void Recorder::Choose(Menu command) { Event(MenuLine(command)); }

void Recorder::StageEntry(const std::string& entry, std::optional<int> accepted) {
    std::optional<std::string> word = EntryWord(entry);
    // An entry that is no word of a line: one that the Go button takes the same way.
    if (!word) word = accepted ? std::to_string(*accepted) : "?";
    Event(word->empty() ? "stage" : "stage " + *word);
}

void Recorder::WaitEntry(const std::string& entry) {
    const WaitEntryCheck check = CheckWaitEntry(entry);
    std::optional<std::string> word = EntryWord(entry);
    if (!word) {
        if (!check.wait) return;  // refused, and the game never saw it
        word = std::to_string(*check.wait);
    }
    Event(word->empty() ? "wait" : "wait " + *word);
    // An accepted OK closes the dialog itself.
    waitJustAccepted_ = check.wait.has_value();
}

void Recorder::WaitDialogClosed() {
    if (waitJustAccepted_) {
        waitJustAccepted_ = false;
        return;
    }
    Event("close wait");
}

void Recorder::Tick() { Event("tick"); }

void Recorder::CaptionRefreshed() { Event("fps"); }

void Recorder::Frame() {
    Keys(true);
    Readings();
    if (frameStick_ && frameStick_ != stick_) {
        Line("stick " + std::to_string(frameStick_->x) + " " + std::to_string(frameStick_->y) + " " +
             std::to_string(frameStick_->buttons));
        stick_ = frameStick_;
    }
    frameStick_.reset();
    Line("1 " + KeysText(held_));
    waitJustAccepted_ = false;
    ++frames_;
    if (flush_) flush_();
}

void Recorder::End(const GameState& s) {
    Keys(false);
    Readings();
    Line("#state " + ToJson(s));
    if (flush_) flush_();
}

void Recorder::Line(const std::string& text) { write_(text + "\n"); }

void Recorder::Event(const std::string& text) {
    Keys(false);
    Readings();
    Line(text);
    waitJustAccepted_ = false;
}

void Recorder::Keys(bool beforeFrame) {
    if (keys_.empty()) return;
    // Right before a frame, the frame's own line holds them when it would
    // deliver them in the same order.
    if (!beforeFrame || keys_ != HoldEvents(heldBefore_, held_))
        for (const KeyEvent& e : keys_)
            for (const KeyInfo& k : kKeyTable)
                if (k.code == e.code) Line(std::string(e.down ? "key down " : "key up ") + k.name);
    keys_.clear();
}

void Recorder::Readings() {
    if (readings_.empty()) return;
    bool same = true;
    for (uint32_t r : readings_) same = same && r == clock_;
    if (!same) {
        // The last reading stays, so a run of it at the end is written once.
        while (readings_.size() >= 2 && readings_[readings_.size() - 1] == readings_[readings_.size() - 2])
            readings_.pop_back();
        std::string text = "at";
        for (uint32_t r : readings_) {
            text += ' ';
            text += std::to_string(r);
        }
        Line(text);
        clock_ = readings_.back();
    }
    readings_.clear();
}

}  // namespace pelo::session

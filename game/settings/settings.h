#pragma once
// The settings file "pelo.ini": one line, the wait and the input mode. The
// wait is written either as the wait dialog's entry text in double quotes or
// as a plain number (by the joystick switch); a reader accepts both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace pelo {

inline constexpr const char* kSettingsFile = "pelo.ini";
// More than any settings line needs; a larger file is read only this far.
constexpr size_t kSettingsReadLimit = 64 * 1024;

// Text to a whole number the way the game has always converted it: blanks
// around it, an optional sign, digits with an optional fraction rounded to
// the nearest whole (halves to even). None when it is no number or does not
// fit the width.
std::optional<int32_t> ToLong(std::string_view text);
std::optional<int16_t> ToInteger(std::string_view text);

// The two comma-separated fields of the file as read, before conversion; a
// field that is absent or empty is none. A quoted field comes without quotes.
struct SettingsFields {
    std::optional<std::string> wait;
    std::optional<std::string> inputMode;
};
SettingsFields ReadSettingsFields(std::string_view text);

// Reads the file's text into WaitMs and InputMode. A missing or unconvertible
// field leaves its value as it was; no range check.
void ApplySettings(GameState& s, std::string_view text);

// The line written by the wait dialog: the entry text quoted, then the mode.
std::string WaitDialogSettingsLine(std::string_view entry, int inputMode);
// The line written by the joystick switch: both as plain numbers.
std::string JoySwitchSettingsLine(int32_t waitMs, int inputMode);

}  // namespace pelo

#pragma once
// What the entry fields of the two small dialogs take, and what their buttons
// accept. The Qt dialogs only ask these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/stage_set.h"

namespace pelo {

// Messages of the dialogs, exactly as the player has always read them.
inline const std::string kWaitEmptyMessage = "指定しないと 1 に設定します。";
inline const std::string kWaitRangeMessage = " 1から 100 の数字を入れてってば ! ";
inline const std::string kNoSuchStageMessage = "存在しないステージですねぇ。(笑)";
// The wait dialog's OK when the settings file could not take the line.
inline const std::string kSettingsNotSavedMessage = "設定ファイル pelo.ini を保存できませんでした。";

constexpr int32_t kMinWait = 1;
constexpr int32_t kMaxWait = 100;

// What a typed character does in an entry field.
enum class EntryKey { Pass, Swallow, FocusButton };

constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;

// Wait entry: digits and Backspace go in, Enter moves on to the OK button.
EntryKey WaitEntryKey(char32_t c);

// Stage entry: the same, and the first digit or Backspace replaces the "?"
// the field opens with.
struct StageKey {
    EntryKey action;
    bool clearFirst;
};
StageKey StageEntryKey(std::u32string_view text, char32_t c);

// The wait dialog's OK button. An empty entry is first answered with a
// message and becomes "1"; an entry that is no 32-bit number or lies outside
// 1..100 is refused with the range message.
struct WaitEntryCheck {
    bool emptyMessage = false;    // show kWaitEmptyMessage first
    std::string entry;            // the entry after that (saved quoted when accepted)
    std::optional<int32_t> wait;  // none: refused, show kWaitRangeMessage
};
WaitEntryCheck CheckWaitEntry(std::string entry);

// The stage select's Go button: compared as text the entry lies between "1"
// and "90", and it spells the number of a stage of the set (neither the
// title nor the ending).
std::optional<int> AcceptStageEntry(std::string_view text, const StageSet& stages);

}  // namespace pelo

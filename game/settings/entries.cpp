/*
 * Decides which typed characters the dialog fields take and which finished entries count. The key
 * functions judge one character at a time; the check functions judge the whole text again.
 */
#include "settings/entries.h"

#include "settings/settings.h"

namespace pelo {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

EntryKey WaitEntryKey(char32_t c) {
    if (c == kEnter) return EntryKey::FocusButton;
    if (IsDigit(c) || c == kBackspace) return EntryKey::Pass;
    return EntryKey::Swallow;
}

StageKey StageEntryKey(std::u32string_view text, char32_t c) {
    const bool editing = IsDigit(c) || c == kBackspace;
    if (c == kEnter) return {EntryKey::FocusButton, false};
    // With "?" in the field, '7' passes and clears it first; a swallowed letter leaves the "?"
    // standing.
    return {editing ? EntryKey::Pass : EntryKey::Swallow, editing && text == U"?"};
}

WaitEntryCheck CheckWaitEntry(std::string entry) {
    WaitEntryCheck check;
    if (entry.empty()) {
        check.emptyMessage = true;
        entry.assign(1, '1');  // not = "1": GCC 12 warns falsely of an overlap there
    }
    check.entry = std::move(entry);
    const auto n = ToLong(check.entry);
    // The number may be rounded while the entry stays as typed: "100.5" gives 100 and passes,
    // "100.6" gives 101 and is refused.
    if (n && *n >= kMinWait && *n <= kMaxWait) check.wait = *n;
    return check;
}

std::optional<int> AcceptStageEntry(std::string_view text, const StageSet& stages) {
    // As text "100" also lies in this range, so the length check below is what refuses it; "05"
    // sorts before "1" and fails here.
    if (!(text >= std::string_view("1") && text <= std::string_view("90"))) return std::nullopt;
    if (text.empty() || text.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (stages.Stage(n)) return n;
    return std::nullopt;
}

}  // namespace pelo

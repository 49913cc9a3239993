// Any bytes as a settings file: reading must never crash, and a line written
// back from what was read must read back to the same values. The same bytes
// as a wait dialog entry (typed or pasted): whatever the OK button accepts is
// saved as a quoted line that reads back to the accepted wait.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/entries.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pelo::GameState s;
    pelo::ApplySettings(s, text);
    pelo::GameState again;
    pelo::ApplySettings(again, pelo::JoySwitchSettingsLine(s.WaitMs, s.InputMode));
    if (again.WaitMs != s.WaitMs || again.InputMode != s.InputMode) std::abort();

    const pelo::WaitEntryCheck entry = pelo::CheckWaitEntry(std::string(text));
    if (entry.wait) {
        pelo::GameState saved;
        pelo::ApplySettings(saved, pelo::WaitDialogSettingsLine(entry.entry, s.InputMode));
        if (saved.WaitMs != *entry.wait || saved.InputMode != s.InputMode) std::abort();
    }
    return 0;
}

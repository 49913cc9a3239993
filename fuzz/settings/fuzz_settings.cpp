// Any bytes as a settings file: reading must never crash, and a line written
// back from what was read must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pelo::GameState s;
    pelo::ApplySettings(s, text);
    pelo::GameState again;
    pelo::ApplySettings(again, pelo::JoySwitchSettingsLine(s.WaitMs, s.InputMode));
    if (again.WaitMs != s.WaitMs || again.InputMode != s.InputMode) std::abort();
    return 0;
}

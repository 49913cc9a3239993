// Any text typed or pasted into the two dialogs' entry fields: the key filters
// and the buttons' rules must never crash, and what they accept is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/entries.h"
#include "stages/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto stage = pelo::AcceptStageEntry(text, pelo::BuiltInStages())) {
        const int n = *stage;
        if (!((n >= 1 && n <= 22) || n == 80 || n == 81)) std::abort();
    }
    const pelo::WaitEntryCheck wait = pelo::CheckWaitEntry(text);
    if (wait.wait && (*wait.wait < pelo::kMinWait || *wait.wait > pelo::kMaxWait)) std::abort();

    // Type the bytes one by one into a stage entry of at most two characters.
    std::u32string field = U"?";
    for (unsigned char c : text) {
        const pelo::StageKey key = pelo::StageEntryKey(field, c);
        if (key.clearFirst) field.clear();
        if (key.action == pelo::EntryKey::Pass) {
            if (c == pelo::kBackspace) {
                if (!field.empty()) field.pop_back();
            } else if (field.size() < 2) {
                field.push_back(c);
            }
        }
        pelo::WaitEntryKey(c);
    }
    std::string typed(field.begin(), field.end());
    for (char c : typed)
        if (c != '?' && (c < '0' || c > '9')) std::abort();
    pelo::AcceptStageEntry(typed, pelo::BuiltInStages());
    return 0;
}
